#pragma once

#include "platform/core/Ref.h"
#include "ui/MenuStateItem.h"

namespace sky {
class UIText;
}

namespace skystack {

class LevelCreator;

/// A menu-state item that, each time it shows, displays the name of the level being built
/// or played (every "_" as a space) and plays the intro animation: the default clip of the
/// SimpleAnimation on its own object.
class StartMessage : public MenuStateItem {
    SKY_TYPE(StartMessage)
  public:
    /// Shows the item, writes the level name and plays the intro from its start.
    void Show() override;

  private:
    sky::Ref<sky::UIText> _text;
    sky::Ref<LevelCreator> _levelCreator;
};

}  // namespace skystack
