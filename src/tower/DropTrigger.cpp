/*
 * Keeps two separate timers, a clock that drops can pause and the held time that spaces repeated
 * drops.
 */
#include "tower/DropTrigger.h"

namespace skystack {

void DropTrigger::AdvanceClock(float deltaTime) {
    float dt = deltaTime;
    if (_pauseTime > 0.0f) {
        _pauseTime -= dt;
        // With 0.02 s of pause left and a 0.05 s frame, _pauseTime becomes -0.03 and the clock
        // gains 0.03 s.
        dt = _pauseTime < 0.0f ? -_pauseTime : 0.0f;
    }
    _accTime += dt;
}

bool DropTrigger::AdvanceInput(float deltaTime, bool held) {
    const bool wasDown = _isDown;
    bool drop = false;
    if (held) {
        _isDown = true;
        _downtime += deltaTime;
        if (!wasDown) {
            // Cleared after the addition above, so the repeat interval starts at the press itself.
            _downtime = 0.0f;
            drop = true;
        }
    } else {
        _isDown = false;  // the remainder of _downtime is kept on purpose
    }
    if (_downtime >= kRepeatInterval) {
        _downtime -= kRepeatInterval;
        drop = true;
    }
    return drop;
}

}  // namespace skystack
