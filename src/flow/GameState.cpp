/*
 * Describes the stored play state as an enum field, pairing each value with its name.
 */
#include "flow/GameState.h"

namespace skystack {

SKY_DEFINE_TYPE(GameState) {
    fields.Enum(
        "_state", &GameState::_state,
        {{"Playing", State::Playing}, {"NotPlaying", State::NotPlaying}, {"None", State::None}});
}

}  // namespace skystack
