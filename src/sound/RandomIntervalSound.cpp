/*
 * Counts a random delay down in game time, tries to play when it runs out and then draws the next
 * delay, until the play limit is reached. OnCreate falls back to a source on the same object and
 * turns looping off, so that each play is a single pass.
 */
#include "sound/RandomIntervalSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace skystack {

SKY_DEFINE_TYPE(RandomIntervalSound) {
    fields.Field("_intervalRndStart", &RandomIntervalSound::_intervalRndStart);
    fields.Field("_intervalRndEnd", &RandomIntervalSound::_intervalRndEnd);
    fields.Field("_plays", &RandomIntervalSound::_plays);
    fields.Field("_audioSource", &RandomIntervalSound::_audioSource);
}

void RandomIntervalSound::OnCreate() {
    if (!_audioSource) _audioSource = GetComponent<sky::AudioSource>();
    if (!_audioSource) {
        sky::Log::Warning("SOUND: " + sceneObject().Path() + " has no audio source to play");
        return;
    }
    _audioSource->loop = false;
    _audioSource->playOnAwake = false;
}

// The timer starts at 0, so without this draw the first OnFrame would count as due.
void RandomIntervalSound::OnFirstFrame() { DrawNextInterval(); }

void RandomIntervalSound::OnFrame() {
    _timeToNextPlay -= sky::Time::deltaTime();
    if (_timeToNextPlay > 0.0f) return;
    PlayOnce();
    DrawNextInterval();
}

void RandomIntervalSound::DrawNextInterval() {
    _timeToNextPlay = sky::Random::Range(_intervalRndStart, _intervalRndEnd);
}

void RandomIntervalSound::PlayOnce() {
    if (_playCount >= _plays) return;
    // A missing or inactive source skips this turn without using up a play; OnFrame still draws a
    // new interval.
    if (!_audioSource || !_audioSource->IsActiveAndEnabled()) return;
    _audioSource->Play();
    ++_playCount;
    if (_playCount >= _plays) SetEnabled(false);
}

}  // namespace skystack
