/*
 * Keeps one table of menu state names, which describes the state field and is open to other code.
 */
#include "flow/MenuState.h"

namespace skystack {

SKY_DEFINE_TYPE(MenuState) { fields.Enum("_state", &MenuState::_state, StateNames()); }

const std::vector<std::pair<std::string, MenuState::State>>& MenuState::StateNames() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::pair<std::string, State>> names = {
        {"LevelSeletor", State::LevelSeletor},
        {"Success", State::Success},
        {"Fail", State::Fail},
        {"InLevel", State::InLevel},
        {"None", State::None}};
    return names;
}

}  // namespace skystack
