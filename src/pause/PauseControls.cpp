/*
 * Pauses and resumes a list of layers through the PauseManager and can freeze the game clock as
 * well. A flag and a saved time scale record whether this control holds the clock.
 */
#include "pause/PauseControls.h"

#include "pause/PauseManager.h"
#include "platform/core/Time.h"

namespace skystack {

SKY_DEFINE_TYPE(PauseControls) {
    fields.Field("layers", &PauseControls::layers);
    fields.Field("stopsGameTime", &PauseControls::stopsGameTime);
}

void PauseControls::Pause() {
    if (PauseManager* manager = PauseManager::script()) {
        for (const sky::Ref<PauseLayer>& layer : layers) manager->Pause(layer.Get());
    }
    // The flag keeps a second Pause from saving the 0 set by the first: at scale 0.5, Pause,
    // Pause, Resume ends at 0.5.
    if (stopsGameTime && !_stoppedTime) {
        _timeScaleBeforePause = sky::Time::timeScale();
        _stoppedTime = true;
        sky::Time::SetTimeScale(0.0f);
    }
}

void PauseControls::OnDestroy() {
    if (!_stoppedTime) return;
    _stoppedTime = false;
    sky::Time::SetTimeScale(_timeScaleBeforePause);
}

void PauseControls::Resume() {
    // Tests the flag, not stopsGameTime, so the clock restarts even if that setting changed during
    // the pause.
    if (_stoppedTime) {
        _stoppedTime = false;
        sky::Time::SetTimeScale(_timeScaleBeforePause);
    }
    if (PauseManager* manager = PauseManager::script()) {
        for (const sky::Ref<PauseLayer>& layer : layers) manager->Resume(layer.Get());
    }
}

}  // namespace skystack
