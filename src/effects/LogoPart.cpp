/*
 * Scatters a logo part once, on its first frame: tilt and offset go straight to the transform, the
 * spin goes to the rigid body as torque.
 */
#include "effects/LogoPart.h"

#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"

namespace skystack {

namespace {

constexpr float kMaxOffset = 2.0f;

/// Uniform over the unit disc: the square root keeps the density even towards the rim.
sky::Vector2 InsideUnitCircle() {
    // The share of points within radius r is then r squared, as its area is: a quarter of them
    // fall within 0.5.
    const float radius = std::sqrt(sky::Random::Value());
    const float angle = 2.0f * std::numbers::pi_v<float> * sky::Random::Value();
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

SKY_DEFINE_TYPE(LogoPart) {}

void LogoPart::OnFirstFrame() {
    sky::Transform& t = transform();
    t.SetRotation(
        sky::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(sky::Random::Range(-45, 45))));
    const sky::Vector2 offset = InsideUnitCircle();
    const sky::Vector3 at = t.position();
    t.SetPosition({at.x + kMaxOffset * offset.x, at.y + kMaxOffset * offset.y, 0.0f});

    // The upper bound is left out, so this is -1 or 0: a part turns clockwise or gets no torque.
    const int spin = sky::Random::Range(-1, 1);
    const int strength = sky::Random::Range(20, 200);
    auto* body = GetComponent<sky::Rigidbody2D>();
    // Tilt and offset are already applied here, so a part without a body still scatters.
    if (body == nullptr) {
        sky::Log::Warning("EFFECTS: logo part " + sceneObject().Path() +
                          " has no Rigidbody2D on its object; it does not spin");
        return;
    }
    body->AddTorque(static_cast<float>(spin * strength));
}

}  // namespace skystack
