#pragma once

#include <cstdint>

namespace skystack {

/// A hazard's clock, shared by every hazard whose clock reads the same: each frame, just before
/// the frame hooks, every clock adds that frame's delta once, the very sum each hazard would
/// add in its own frame hook. So a hazard may sleep through its frame hooks and still read, when
/// it wakes, exactly what its own sum would have reached.
class HazardClock {
  public:
    /// From a hazard's frame hook: the clock that went on from `start` with this frame's delta
    /// added, as the hazard's own sum would have. Leave() it when the hazard is done with it.
    static HazardClock& Join(float start);
    void Leave();

    /// Seconds on the clock, this frame's delta included once the frame hooks have begun.
    float time() const { return _time; }
    /// What the clock read at the end of `frame`: this frame or the one before.
    float ReadingAt(uint64_t frame) const { return frame == _throughFrame ? _time : _before; }

    /// Adds the frame's delta; the running engine's clocks call it.
    void Advance(float deltaTime, uint64_t frame) {
        _before = _time;
        _time += deltaTime;
        _throughFrame = frame;
    }

  private:
    float _before = 0.0f;  // the reading at the end of the frame before _throughFrame
    float _time = 0.0f;
    uint64_t _throughFrame = 0;
    int _hazards = 0;
};

}  // namespace skystack
