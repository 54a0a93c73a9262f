#pragma once

#include "ui/ProgressButton.h"

namespace skystack {

class LevelData;

/// A level menu entry, filled when the level was completed; the selector sets its number.
class LevelButton : public ProgressButton {
    SKY_TYPE(LevelButton)
  public:
    /// Fills the image completely for a completed level, else empties it.
    void SetLevel(const LevelData& level);
};

}  // namespace skystack
