/*
 * Remembers the authored position on the first frame, moves the object off it, and from then on
 * steers the body only through its velocities in the physics step. One damped spring formula
 * serves both the position and the tilt, so the two settle at the same pace.
 */
#include "effects/SpringToPlace.h"

#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"

namespace skystack {

SKY_DEFINE_TYPE(SpringToPlace) {
    fields.Field("startOffset", &SpringToPlace::startOffset);
    fields.Field("delay", &SpringToPlace::delay);
    fields.Field("frequency", &SpringToPlace::frequency);
    fields.Field("damping", &SpringToPlace::damping);
}

void SpringToPlace::OnFirstFrame() {
    sky::Transform& t = transform();
    const sky::Vector3 at = t.position();
    _place = {at.x, at.y};
    // The place has to be read before this move, or the spring would pull towards the offset
    // position.
    t.SetPosition({at.x + startOffset.x, at.y + startOffset.y, at.z});
    if (GetComponent<sky::Rigidbody2D>() == nullptr)
        sky::Log::Warning("EFFECTS: " + sceneObject().Path() +
                          " has no Rigidbody2D on its object; it stays where it starts");
}

void SpringToPlace::OnPhysicsStep() {
    auto* body = GetComponent<sky::Rigidbody2D>();
    if (body == nullptr || sky::Time::timeSinceLevelLoad() < delay) return;
    const float omega = 2.0f * std::numbers::pi_v<float> * frequency;
    const float stiffness = omega * omega;
    // Damping 1 makes this the critical value, 2 * omega. The default frequency of 1.6 gives omega
    // of about 10.05, stiffness of about 101 and, with damping 0.45, friction of about 9.
    const float friction = 2.0f * damping * omega;
    const float dt = sky::Time::fixedDeltaTime();
    // Velocities stepped from the spring's pull (semi-implicit), so the wobble stays stable.
    const sky::Vector2 at = body->position();
    sky::Vector2 velocity = body->velocity();
    velocity.x += (stiffness * (_place.x - at.x) - friction * velocity.x) * dt;
    velocity.y += (stiffness * (_place.y - at.y) - friction * velocity.y) * dt;
    body->SetVelocity(velocity);
    // Brings the angle into -180 to 180, so a body at 350 degrees counts as -10 and turns the
    // short way to upright.
    const float tilt = std::remainder(body->rotation(), 360.0f);
    const float spin = body->angularVelocity();
    body->SetAngularVelocity(spin + (-stiffness * tilt - friction * spin) * dt);
}

}  // namespace skystack
