#include "flow/GameState.h"

namespace skystack {

SKY_DEFINE_TYPE(GameState) {
    fields.Enum(
        "_state", &GameState::_state,
        {{"Playing", State::Playing}, {"NotPlaying", State::NotPlaying}, {"None", State::None}});
}

void GameState::SetState(State state) {
    if (state == _state) return;
    _state = state;
    Changed.Raise();
}

}  // namespace skystack
