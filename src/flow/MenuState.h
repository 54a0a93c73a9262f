#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace skystack {

/// Which screen the menus show. One per level scene; only the GameController sets it.
class MenuState : public sky::Component {
    SKY_TYPE(MenuState)
  public:
    /// `LevelSeletor` is spelled so on purpose: content and menus refer to it by this name.
    enum class State : int32_t { LevelSeletor = 0, Success = 1, Fail = 2, InLevel = 3, None = 4 };
    /// Each state with the name content uses for it.
    static const std::vector<std::pair<std::string, State>>& StateNames();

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
