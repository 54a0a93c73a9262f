#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// What the win overlay's buttons call; each finds the game controller anew and does
/// nothing without one.
class OverlayWin : public sky::Component {
    SKY_TYPE(OverlayWin)
  public:
    /// Restarts the level.
    void Retry();
    /// Loads the next level of the world (a random one after the last).
    void Next();
    /// Back to the level selection.
    void Back();
};

}  // namespace skystack
