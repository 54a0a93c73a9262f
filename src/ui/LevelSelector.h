#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace sky {
class UIText;
}

namespace skystack {

class LevelButton;
class LevelData;
class MenuButton;
class WorldData;

/// The level menu of one world: a numbered LevelButton per level (filled when completed),
/// the world's summed best times and a back button. Rebuilt whenever it is shown or given a
/// world, so fills and times read the stored progress of that moment.
class LevelSelector : public sky::Component {
    SKY_TYPE(LevelSelector)
  public:
    /// Raised with the chosen level.
    sky::Event<LevelData*> OnSelect;
    /// Raised when the back button is clicked.
    sky::Event<> OnBack;

    /// Shows `data`'s levels (nullptr: none) and rebuilds the menu.
    void SetWorld(WorldData* data);
    /// Replaces the level buttons with fresh numbered clones and connects the back button;
    /// without a world it only clears the time text.
    void BuildMenu();
    /// Removes the level buttons (at the end of the frame) and disconnects the back button.
    void DestroyButtons();
    /// Shows the world's summed best times, or nothing while no level was ever finished.
    void UpdateTime();
    /// A level button was clicked: raises OnSelect with the level at its place in the list.
    void OnLevelClick(MenuButton& button);
    /// The back button was clicked: raises OnBack.
    void OnBackClick(MenuButton& button);

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void SetTimeText(const std::string& text);

    sky::Ref<sky::UIText> _text;
    sky::Ref<LevelButton> _button;
    sky::Ref<sky::SceneObject> _buttonContainer;
    sky::Ref<MenuButton> _backButton;
    sky::Ref<WorldData> _data;
    /// Absent while no menu is built; the back button is connected exactly while present.
    std::optional<std::vector<sky::Ref<LevelButton>>> _buttons;
};

}  // namespace skystack
