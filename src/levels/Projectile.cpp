/*
 * Ages a shot while it flies and destroys its object once it is out of play. A held shot puts its
 * own frame hook to sleep, and Release wakes it.
 */
#include "levels/Projectile.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace skystack {

SKY_DEFINE_TYPE(Projectile) {
    fields.Field("lifetime", &Projectile::lifetime);
    fields.Field("margin", &Projectile::margin);
}

bool Projectile::IsOutOfPlay(sky::Vector3 position, float age) const {
    if (age >= lifetime) return true;
    const sky::Camera* camera = sky::Camera::main();
    if (camera == nullptr) return false;
    const sky::Vector3 centre = camera->transform().position();
    const float halfHeight = camera->orthographicSize;
    // With orthographicSize 5, aspect 0.5 and margin 2, a shot is out more than 7 below the centre
    // or 4.5 to either side.
    const float halfWidth = halfHeight * camera->aspect();
    // Above the view is still in play: shots from hazards ahead fall into it.
    return position.y < centre.y - halfHeight - margin ||
           std::fabs(position.x - centre.x) > halfWidth + margin;
}

void Projectile::Release() {
    // Cleared before the wake, or the next OnFrame would put the hook back to sleep.
    _held = false;
    sky::Engine::Current().WakeFrameHook(*this);
}

void Projectile::OnFrame() {
    if (_held) {
        // Woken by Release, in its place among the frame hooks.
        sky::Engine::Current().SleepFrameHook(*this);
        return;
    }
    const auto* body = GetComponent<sky::Rigidbody2D>();
    // Time spent with a non-dynamic body does not count towards the lifetime; a shot without a
    // body ages at once.
    if (body != nullptr && body->bodyType() != sky::Rigidbody2D::BodyType::Dynamic) return;
    _age += sky::Time::deltaTime();
    if (IsOutOfPlay(transform().position(), _age)) sky::Destroy(&sceneObject());
}

}  // namespace skystack
