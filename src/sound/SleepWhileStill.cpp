#include "sound/SleepWhileStill.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace skystack {

void SleepWhileStill::Follow(sky::Component& owner, sky::Rigidbody2D* body,
                             sky::AudioSource* sound) {
    Unfollow();
    _owner = &owner;
    _body = body;
    _sound = sound;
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
    ReleaseSound();
}

void SleepWhileStill::SleepIfStill(float ratio) {
    if (ratio != 0.0f || _owner == nullptr) return;
    const sky::Rigidbody2D* body = _body.Get();
    if (body != nullptr && body->bodyType() != sky::Rigidbody2D::BodyType::Kinematic) return;
    // A move after the last step shows in the next one.
    if (_movedInStep >= sky::Time::physicsStepCount()) return;
    sky::Engine::Current().SleepFrameHook(*_owner);
    if (sky::AudioSource* sound = _sound.Get()) sound->HoldChanges();
}

void SleepWhileStill::WorldPoseChanged() {
    _movedInStep = sky::Time::physicsStepCount();
    if (_owner != nullptr) sky::Engine::Current().WakeFrameHook(*_owner);
    ReleaseSound();
}

void SleepWhileStill::ReleaseSound() {
    if (sky::AudioSource* sound = _sound.Get()) sound->ReleaseChanges();
}

}  // namespace skystack
