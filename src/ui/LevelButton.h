#pragma once

#include "platform/core/Ref.h"
#include "ui/MenuButton.h"

namespace sky {
class UIImage;
}

namespace skystack {

class LevelData;

/// A level menu entry, filled when the level was completed; the selector sets its number.
class LevelButton : public MenuButton {
    SKY_TYPE(LevelButton)
  public:
    /// Fills `_fill` completely for a completed level, else empties it.
    void SetLevel(const LevelData& level);

    /// The image that shows the level's completion; none when not authored.
    const sky::UIImage* fill() const { return _fill.Get(); }

  private:
    sky::Ref<sky::UIImage> _fill;
};

}  // namespace skystack
