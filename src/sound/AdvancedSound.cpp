/*
 * Plays an audio source and polls it once a frame from a routine, which calls SoundDone when the
 * source has stopped or is gone.
 */
#include "sound/AdvancedSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(AdvancedSound) { fields.Field("sound", &AdvancedSound::sound); }

void AdvancedSound::OnFirstFrame() {
    if (!sound) sound = GetComponent<sky::AudioSource>();
}

void AdvancedSound::OnDestroy() { onDestroy.Raise(*this); }

void AdvancedSound::Play() {
    if (!sound) return;
    sound->Play();
    // Repeated plays each add a watcher; SoundDone stops them all together.
    if (sky::RoutineHandle watcher = StartRoutine(CustomUpdate())) _watchers.push_back(watcher);
}

sky::Routine AdvancedSound::CustomUpdate() {
    for (;;) {
        if (!sound || !sound->isPlaying()) {
            SoundDone();
            co_return;
        }
        co_await sky::NextFrame();
    }
}

void AdvancedSound::SoundDone() {
    for (sky::RoutineHandle& watcher : _watchers) StopRoutine(watcher);
    _watchers.clear();
    if (sound) {
        sound->Stop();
        sound->SetTime(0.0f);
    }
    // Raised last, so a handler that calls Play again keeps its new watcher.
    onSoundDone.Raise(*this);
}

}  // namespace skystack
