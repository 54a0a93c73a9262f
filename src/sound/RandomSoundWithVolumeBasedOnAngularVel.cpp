/*
 * Plays one random variant per call, at a volume taken from the body's spin at that moment. No
 * frame hook follows up, so a sound already playing is not adjusted by this class when the body
 * speeds up or slows down.
 */
#include "sound/RandomSoundWithVolumeBasedOnAngularVel.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "sound/SpeedRatio.h"

namespace skystack {

namespace {
// The loudest this one-shot gets: it sits under the effects it accompanies.
constexpr float kFullSpeedVolume = 0.1f;
}  // namespace

SKY_DEFINE_TYPE(RandomSoundWithVolumeBasedOnAngularVel) {
    fields.Field("_rigidbody", &RandomSoundWithVolumeBasedOnAngularVel::_rigidbody)
        .Field("_maxAngularVel", &RandomSoundWithVolumeBasedOnAngularVel::_maxAngularVel)
        .Field("_sounds", &RandomSoundWithVolumeBasedOnAngularVel::_sounds);
}

void RandomSoundWithVolumeBasedOnAngularVel::OnCreate() {
    SpeedRatio::CheckFullScale(*this, "_maxAngularVel", _maxAngularVel);
}

float RandomSoundWithVolumeBasedOnAngularVel::GetSpeedRatio() const {
    return SpeedRatio::Angular(_rigidbody.Get(), _maxAngularVel);
}

void RandomSoundWithVolumeBasedOnAngularVel::Play() {
    if (_sounds.empty()) return;
    sky::AudioSource* variant =
        _sounds[sky::Random::Range(0, static_cast<int>(_sounds.size()))].Get();
    if (variant == nullptr) {
        sky::Log::Warning("SOUND: " + sceneObject().Path() + " has a missing sound variant");
        return;
    }
    // Replaces whatever volume the variant was authored with. With a full scale of 1000, a spin of
    // -500 gives ratio 0.5 and volume 0.05; a body at rest still triggers the play, at volume 0.
    variant->volume = GetSpeedRatio() * kFullSpeedVolume;
    variant->Play();
}

}  // namespace skystack
