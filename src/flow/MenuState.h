#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "flow/ObservedState.h"

namespace skystack {

/// The values of MenuState::State. `LevelSeletor` is spelled so on purpose: content and menus
/// refer to it by this name.
enum class MenuScreen : int32_t { LevelSeletor = 0, Success = 1, Fail = 2, InLevel = 3, None = 4 };

/// Which screen the menus show. One per level scene; only the GameController sets it.
class MenuState : public ObservedState<MenuScreen> {
    SKY_TYPE(MenuState)
  public:
    /// Each state with the name content uses for it.
    static const std::vector<std::pair<std::string, State>>& StateNames();
};

}  // namespace skystack
