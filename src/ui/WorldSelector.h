#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace skystack {

class MenuButton;
class WorldButton;
class WorldData;
class WorldDataCollection;

/// The world menu: one WorldButton per world of the collection, rebuilt every time the menu
/// is shown so the fills read the stored progress of that moment.
class WorldSelector : public sky::Component {
    SKY_TYPE(WorldSelector)
  public:
    /// Raised with the chosen world.
    sky::Event<WorldData*> OnSelect;

    /// Replaces the world buttons with fresh clones of the template, in world order, as
    /// children of this object.
    void BuildMenu();
    /// Removes the world buttons (at the end of the frame).
    void DestroyButtons();
    /// A world button was clicked: raises OnSelect with the world at its place in the list.
    void OnWorldClick(MenuButton& button);

  protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

  private:
    sky::Ref<WorldDataCollection> _worlds;
    sky::Ref<WorldButton> _button;
    /// Absent while no menu is built.
    std::optional<std::vector<sky::Ref<WorldButton>>> _buttons;
};

}  // namespace skystack
