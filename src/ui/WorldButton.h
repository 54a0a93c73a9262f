#pragma once

#include "platform/core/Ref.h"
#include "ui/MenuButton.h"

namespace sky {
class UIImage;
}

namespace skystack {

class WorldData;

/// A world menu entry: the world's name and a fill showing how much of it is completed.
class WorldButton : public MenuButton {
    SKY_TYPE(WorldButton)
  public:
    /// Fills `_fill` with the world's completed fraction and captions it with the world
    /// asset's own name.
    void SetWorld(const WorldData& world);

    /// The image that shows the world's completed share; none when not authored.
    const sky::UIImage* fill() const { return _fill.Get(); }

  private:
    sky::Ref<sky::UIImage> _fill;
};

}  // namespace skystack
