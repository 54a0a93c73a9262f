#include "flow/MenuState.h"

namespace skystack {

SKY_DEFINE_TYPE(MenuState) {
    fields.Enum("_state", &MenuState::_state,
                {{"LevelSeletor", State::LevelSeletor},
                 {"Success", State::Success},
                 {"Fail", State::Fail},
                 {"InLevel", State::InLevel},
                 {"None", State::None}});
}

void MenuState::SetState(State state) {
    if (state == _state) return;
    _state = state;
    Changed.Raise();
}

}  // namespace skystack
