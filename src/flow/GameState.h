#pragma once

#include <cstdint>

#include "flow/ObservedState.h"

namespace skystack {

/// The values of GameState::State.
enum class GamePlayState : int32_t { Playing = 0, NotPlaying = 1, None = 2 };

/// Whether a level is being played. One per level scene; only the GameController sets it.
class GameState : public ObservedState<GamePlayState> {
    SKY_TYPE(GameState)
};

}  // namespace skystack
