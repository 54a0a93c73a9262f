/*
 * Answers a trigger contact with a random sound variant. OnTriggerEnter applies the cooldown, then
 * GetRandomSound picks the variant and sets its pitch and, with a body, its volume from
 * GetSpeedRatio.
 */
#include "sound/CollisionSoundWithCooldown.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "sound/SpeedRatio.h"

namespace skystack {

namespace {
// Lies outside the ratio's 0..1, so a body at rest (0, silent) differs from no body.
constexpr float kNoBody = -1.0f;
}

SKY_DEFINE_TYPE(CollisionSoundWithCooldown) {
    fields.Field("_sounds", &CollisionSoundWithCooldown::_sounds)
        .Field("_cooldownTime", &CollisionSoundWithCooldown::_cooldownTime)
        .Field("_pitchMin", &CollisionSoundWithCooldown::_pitchMin)
        .Field("_pitchMax", &CollisionSoundWithCooldown::_pitchMax)
        .Field("speedRigidbody", &CollisionSoundWithCooldown::speedRigidbody)
        .Field("_maxVelocity", &CollisionSoundWithCooldown::_maxVelocity);
}

void CollisionSoundWithCooldown::OnCreate() {
    if (speedRigidbody) SpeedRatio::CheckFullScale(*this, "_maxVelocity", _maxVelocity);
}

float CollisionSoundWithCooldown::GetSpeedRatio() const {
    const sky::Rigidbody2D* body = speedRigidbody.Get();
    return body != nullptr ? SpeedRatio::Linear(body, _maxVelocity) : kNoBody;
}

void CollisionSoundWithCooldown::OnTriggerEnter(sky::Collider2D& /*other*/) {
    const auto now = static_cast<float>(sky::Time::timeSinceLevelLoad());
    // With a cooldown of 2, contacts at 1, 2.5, 4 and 4.5 seconds play only at 2.5 and 4.5.
    if (now - _lastPlayTime < _cooldownTime) return;
    // Set before the pick, so a contact that finds no variant uses up the cooldown too.
    _lastPlayTime = now;
    if (sky::AudioSource* sound = GetRandomSound()) sound->Play();
}

sky::AudioSource* CollisionSoundWithCooldown::GetRandomSound() {
    if (_sounds.empty()) return nullptr;
    sky::AudioSource* variant =
        _sounds[sky::Random::Range(0, static_cast<int>(_sounds.size()))].Get();
    if (variant == nullptr) {
        sky::Log::Warning("SOUND: " + sceneObject().Path() + " has a missing sound variant");
        return nullptr;
    }
    // Limits of 0.9 and 1.1 with a random value of 0.5 give pitch 1.0.
    variant->pitch = _pitchMin + (_pitchMax - _pitchMin) * sky::Random::Value();
    const float r = GetSpeedRatio();
    if (r != kNoBody) variant->volume = r;
    return variant;
}

}  // namespace skystack
