#pragma once

#include <vector>

#include "flow/MenuState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

/// A UI element shown only while the menu state is one of its states, hidden otherwise.
/// Authored items are left active: the item hides itself in its first frame and from then on
/// follows every change of the menu state, also while hidden.
class MenuStateItem : public sky::Component {
    SKY_TYPE(MenuStateItem)
  public:
    /// The scene's menu state holder; authored, required.
    sky::Ref<MenuState> menuState;
    /// A state on which the item shows; further ones are in _showOnStates.
    MenuState::State showOnState = MenuState::State::LevelSeletor;

    /// Activates the item's own object. Subclasses add to it.
    virtual void Show();
    /// Deactivates the item's own object. Subclasses add to it.
    virtual void Hide();
    /// Shows or hides the item for the current menu state.
    void OnStateChange();

  protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

  private:
    bool ShowsOn(MenuState::State state) const;

    std::vector<MenuState::State> _showOnStates;
};

}  // namespace skystack
