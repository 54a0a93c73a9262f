#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace skystack {

/// Whether a level is being played. One per level scene; only the GameController sets it.
class GameState : public sky::Component {
    SKY_TYPE(GameState)
  public:
    enum class State : int32_t { Playing = 0, NotPlaying = 1, None = 2 };

    /// Raised once per real change of the state, after the new value is stored.
    sky::Event<> Changed;

    /// The current state.
    State GetState() const { return _state; }
    /// Stores `state` and raises Changed, unless it is the current state (then nothing).
    void SetState(State state);

  private:
    State _state = State::None;
};

}  // namespace skystack
