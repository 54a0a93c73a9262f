#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

class LevelData;
class LevelSelector;
class WorldData;
class WorldSelector;

/// Switches between the world and the level menu and hands the chosen level to the game
/// controller. Neither menu is hidden when a level starts; the scene arranges that.
class LevelSelectorController : public sky::Component {
    SKY_TYPE(LevelSelectorController)
  public:
    /// Hides the level menu, then shows the world menu.
    void OpenWorldSelector();
    /// Shows the level menu, then hides the world menu.
    void OpenLevelSelector();
    /// A world was chosen: builds its level menu and shows it.
    void OnWorldSelect(WorldData* data);
    /// A level was chosen: the game controller loads it.
    void OnLevelSelect(LevelData* data);
    /// Back from the level menu: shows the world menu.
    void OnLevelSelectorBack();

  protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

  private:
    sky::Ref<WorldSelector> _worldSelector;
    sky::Ref<LevelSelector> _levelSelector;
};

}  // namespace skystack
