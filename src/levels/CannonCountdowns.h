#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

namespace skystack {

class Cannon;
class GameState;

/// The countdowns of cannons asleep through their frame hooks between shots. Just before the
/// frame hooks, each goes on by the frame's delta with the very subtraction its cannon's hook
/// would make, while its game state says the level is played; a cannon whose result would not
/// be above 0 is woken instead, to make that subtraction and fire in its own place among the
/// frame hooks. So a long level's cannons cost nothing per frame between their shots. One list
/// per engine.
class CannonCountdowns {
  public:
    CannonCountdowns();
    CannonCountdowns(const CannonCountdowns&) = delete;
    CannonCountdowns& operator=(const CannonCountdowns&) = delete;

    /// The running engine's.
    static CannonCountdowns& Current();

    /// From the cannon's frame hook, once it is done: sleeps through the frame hooks with
    /// `countdown` as it stands after this frame, `state` (may be none) saying when to count.
    void Sleep(Cannon& cannon, float countdown, const sky::Ref<GameState>& state);
    /// Wakes a sleeping `cannon` now, giving it back its countdown as its own hook would hold
    /// it at this moment.
    void Wake(Cannon& cannon);

  private:
    struct Sleeper {
        Cannon* cannon = nullptr;
        sky::Ref<GameState> state;
        float countdown = 0.0f;  // through `frame`
        float before = 0.0f;     // through the frame before `frame`
        uint64_t frame = 0;
    };

    void CountDown();
    void Remove(size_t slot);

    std::vector<Sleeper> _sleepers;  // in no order: only their own hooks' order matters
};

}  // namespace skystack
