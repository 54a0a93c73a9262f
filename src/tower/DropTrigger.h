#pragma once

namespace skystack {

/// The drop timing shared by the droppers: a new press drops at once, holding drops again
/// every 0.11 s of held time (at most once per pass, the remainder carried over), and each
/// drop holds a pause-adjusted clock still for 0.05 s. The state survives play periods.
class DropTrigger {
  public:
    /// Held time between two drops while the input stays down, seconds.
    static constexpr float kRepeatInterval = 0.11f;
    /// How long a drop holds the clock still, seconds.
    static constexpr float kPauseAfterDrop = 0.05f;

    /// Advances the pause-adjusted clock by the part of `deltaTime` after the pause ran out.
    void AdvanceClock(float deltaTime);
    /// Takes this pass's input; true when a block should drop in this pass.
    bool AdvanceInput(float deltaTime, bool held);
    /// Holds the clock still after a drop.
    void PauseClock() { _pauseTime = kPauseAfterDrop; }
    /// The pause-adjusted running clock, seconds.
    float accTime() const { return _accTime; }

  private:
    float _accTime = 0.0f;
    float _pauseTime = 0.0f;
    float _downtime = 0.0f;
    bool _isDown = false;
};

}  // namespace skystack
