#include "sound/SleepWhileStill.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace skystack {

void SleepWhileStill::Follow(sky::Component& owner, sky::Rigidbody2D* body) {
    Unfollow();
    _owner = &owner;
    _body = body;
    // As if it had just moved: the next step must find it still first.
    _movedInStep = sky::Time::physicsStepCount();
    if (body == nullptr) return;
    _watched = &body->sceneObject();
    body->sceneObject().transform().Watch(*this);
}

void SleepWhileStill::Unfollow() {
    // Destroying the body's object ends the watch already.
    if (sky::SceneObject* watched = _watched.Get()) watched->transform().Unwatch(*this);
    _watched = nullptr;
    _owner = nullptr;
}

void SleepWhileStill::SleepIfStill(float ratio) {
    if (ratio != 0.0f || _owner == nullptr) return;
    const sky::Rigidbody2D* body = _body.Get();
    if (body != nullptr && body->bodyType() != sky::Rigidbody2D::BodyType::Kinematic) return;
    // A move after the last step shows in the next one.
    if (_movedInStep >= sky::Time::physicsStepCount()) return;
    sky::Engine::Current().SleepFrameHook(*_owner);
}

void SleepWhileStill::WorldPoseChanged() {
    _movedInStep = sky::Time::physicsStepCount();
    if (_owner != nullptr) sky::Engine::Current().WakeFrameHook(*_owner);
}

}  // namespace skystack
