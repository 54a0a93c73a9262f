/*
 * Starts and stops a loop on trigger contact and, while the frame hook is awake, derives its pitch
 * and volume from one reading of the body's speed ratio. OnCreate must come before the first
 * OnFrame, because the start volume has to be read while the source still holds its authored
 * value.
 */
#include "sound/LoopedCollisionSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "sound/SpeedRatio.h"

namespace skystack {

void LoopedCollisionSound::DescribeFields(sky::FieldList<LoopedCollisionSound>& fields) {
    fields.Field("_pitchMin", &LoopedCollisionSound::_pitchMin)
        .Field("_pitchMax", &LoopedCollisionSound::_pitchMax)
        .Field("_sound", &LoopedCollisionSound::_sound);
}

float LoopedCollisionSound::GetSpeedRatio() const { return _measure(_speedBody.Get(), _fullScale); }

void LoopedCollisionSound::OnCreate() {
    SpeedRatio::CheckFullScale(*this, _fullScaleField, _fullScale);
    if (const sky::AudioSource* sound = _sound.Get()) _startVolume = sound->volume;
}

void LoopedCollisionSound::OnEnable() { _still.Follow(*this, _speedBody.Get()); }

void LoopedCollisionSound::OnDisable() { _still.Unfollow(); }

void LoopedCollisionSound::OnFrame() {
    sky::AudioSource* sound = _sound.Get();
    if (sound == nullptr) return;
    const float r = GetSpeedRatio();
    // With pitches 0.8 to 1.2, a ratio of 0.5 gives pitch 1.0 and half the start volume.
    sound->pitch = _pitchMin + r * (_pitchMax - _pitchMin);
    sound->volume = r * _startVolume;
    // Comes after both writes, so that the values left standing during sleep are those for ratio
    // 0.
    _still.SleepIfStill(r);
}

void LoopedCollisionSound::OnTriggerEnter(sky::Collider2D& /*other*/) {
    if (sky::AudioSource* sound = _sound.Get()) sound->Play();
}

void LoopedCollisionSound::OnTriggerExit(sky::Collider2D& /*other*/) {
    if (sky::AudioSource* sound = _sound.Get()) sound->Stop();
}

}  // namespace skystack
