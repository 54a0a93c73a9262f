#include "levels/ClockedHazard.h"

#include "levels/ViewRange.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace skystack {

void ClockedHazard::UpdateSettings(const LevelCreatorSettings& settings) {
    _speedScale = FollowsSawSpeed() ? settings.sawSpeed : 1.0f;
}

sky::Vector3 ClockedHazard::ViewPoint() const { return _position.Of(transform()); }

void ClockedHazard::Restart() {
    LeaveClock(0.0f);
    // Back in its frame hooks, the hazard takes up the new clock in its next one, as its own
    // sum would start again from then.
    Wake();
}

void ClockedHazard::OnEnable() {
    _position.Watch(transform(), [this] { Wake(); });
}

void ClockedHazard::OnDisable() {
    if (_clock != nullptr) {
        // The clock stands still from the last frame whose hooks came to this hazard.
        const uint64_t frame = sky::Time::frameCount();
        const bool reached = sky::Engine::Current().FrameHooksReached(*this);
        LeaveClock(_clock->ReadingAt(reached ? frame : frame - 1));
    }
    Wake();
    _position.Unwatch();
}

void ClockedHazard::OnFrame() {
    _sleptAt.reset();
    if (_clock == nullptr) _clock = &HazardClock::Join(_startTime);
    const sky::Vector3 point = ViewPoint();
    if (FarFromView(point)) {
        SleepWhileFar(*this, point);
        _sleptAt = point;
        return;
    }
    WritePose(_clock->time(), _speedScale);
}

void ClockedHazard::LeaveClock(float readingKept) {
    if (_clock != nullptr) _clock->Leave();
    _clock = nullptr;
    _startTime = readingKept;
}

void ClockedHazard::Wake() {
    if (!_sleptAt) return;
    WakeFromFar(*this, *_sleptAt);
    _sleptAt.reset();
}

}  // namespace skystack
