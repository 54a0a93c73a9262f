/*
 * Maps a body's spin to the volume of a loop and, if a filter is set, to its low-pass cutoff, both
 * from one ratio read per frame. It does not start the sound itself. OnCreate keeps the source's
 * volume before OnFrame first overwrites it, and enabling and disabling begin and end the watch
 * that lets the frame hook sleep.
 */
#include "sound/LoopedSoundBasedOnAngularVel.h"

#include <cmath>

#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "sound/SpeedRatio.h"

namespace skystack {

namespace {
constexpr float kRestCutoffHz = 1500.0f;
constexpr float kCutoffSpanHz = 3500.0f;
}  // namespace

SKY_DEFINE_TYPE(LoopedSoundBasedOnAngularVel) {
    fields.Field("_rigidbody", &LoopedSoundBasedOnAngularVel::_rigidbody)
        .Field("_maxAngularVel", &LoopedSoundBasedOnAngularVel::_maxAngularVel)
        .Field("_sound", &LoopedSoundBasedOnAngularVel::_sound)
        .Field("_lowPassFilter", &LoopedSoundBasedOnAngularVel::_lowPassFilter);
}

void LoopedSoundBasedOnAngularVel::OnCreate() {
    SpeedRatio::CheckFullScale(*this, "_maxAngularVel", _maxAngularVel);
    if (const sky::AudioSource* sound = _sound.Get()) _startVolume = sound->volume;
}

float LoopedSoundBasedOnAngularVel::GetSpeedRatio() const {
    return SpeedRatio::Angular(_rigidbody.Get(), _maxAngularVel);
}

// Ratio 0.125 gives 1937.5 and rounds to 1938, while 0.375 gives 2812.5 and rounds to 2812.
float LoopedSoundBasedOnAngularVel::CutoffFor(float r) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return std::nearbyint(r * kCutoffSpanHz + kRestCutoffHz);
}

void LoopedSoundBasedOnAngularVel::OnEnable() { _still.Follow(*this, _rigidbody.Get()); }

void LoopedSoundBasedOnAngularVel::OnDisable() { _still.Unfollow(); }

void LoopedSoundBasedOnAngularVel::OnFrame() {
    const float r = GetSpeedRatio();
    if (sky::AudioSource* sound = _sound.Get()) sound->volume = r * _startVolume;
    if (sky::AudioLowPassFilter* filter = _lowPassFilter.Get())
        filter->cutoffFrequency = CutoffFor(r);
    // Must stay last: volume and cutoff have to hold their rest values before the hook stops
    // running.
    _still.SleepIfStill(r);
}

}  // namespace skystack
