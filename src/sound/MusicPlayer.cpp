/*
 * Puts a random clip on the object's own audio source and plays it from time 0, using the same
 * Restart for the first frame as for later restarts.
 */
#include "sound/MusicPlayer.h"

#include "flow/RestartController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace skystack {

SKY_DEFINE_TYPE(MusicPlayer) { fields.Field("_clips", &MusicPlayer::_clips); }

void MusicPlayer::OnFirstFrame() {
    RestartController::Enrol(*this);
    // Restart reads this reference, so it is looked up first.
    _audioSource = GetComponent<sky::AudioSource>();
    Restart();
}

void MusicPlayer::Restart() {
    if (!_audioSource || _clips.empty()) {
        sky::Log::Warning("SOUND: " + sceneObject().Path() + " has no music to play");
        return;
    }
    // The size is an exclusive bound: 3 clips give index 0, 1 or 2.
    _audioSource->clip = _clips[sky::Random::Range(0, static_cast<int>(_clips.size()))];
    _audioSource->SetTime(0.0f);
    _audioSource->Play();
}

}  // namespace skystack
