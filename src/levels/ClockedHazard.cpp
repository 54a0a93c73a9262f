#include "levels/ClockedHazard.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace skystack {

void ClockedHazard::UpdateSettings(const LevelCreatorSettings& settings) {
    _speedScale = FollowsSawSpeed() ? settings.sawSpeed : 1.0f;
}

sky::Vector3 ClockedHazard::ViewPoint() const { return _sleep.Position(); }

void ClockedHazard::Restart() {
    LeaveClock(0.0f);
    // Back in its frame hooks, the hazard takes up the new clock in its next one, as its own
    // sum would start again from then.
    _sleep.Wake();
}

void ClockedHazard::OnEnable() { _sleep.Watch(*this); }

void ClockedHazard::OnDisable() {
    if (_clock != nullptr) {
        // The clock stands still from the last frame whose hooks came to this hazard.
        const uint64_t frame = sky::Time::frameCount();
        const bool reached = sky::Engine::Current().FrameHooksReached(*this);
        LeaveClock(_clock->ReadingAt(reached ? frame : frame - 1));
    }
    _sleep.Unwatch();
}

void ClockedHazard::OnFrame() {
    if (_clock == nullptr) _clock = &HazardClock::Join(_startTime);
    if (_sleep.SleepIfFar(ViewPoint())) return;
    WritePose(_clock->time(), _speedScale);
}

void ClockedHazard::LeaveClock(float readingKept) {
    if (_clock != nullptr) _clock->Leave();
    _clock = nullptr;
    _startTime = readingKept;
}

}  // namespace skystack
