#pragma once

#include "ui/ProgressButton.h"

namespace skystack {

class WorldData;

/// A world menu entry: the world's name and a fill showing how much of it is completed.
class WorldButton : public ProgressButton {
    SKY_TYPE(WorldButton)
  public:
    /// Fills the image with the world's completed fraction and captions it with the world
    /// asset's own name.
    void SetWorld(const WorldData& world);
};

}  // namespace skystack
