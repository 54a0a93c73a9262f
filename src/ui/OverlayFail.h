#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// What the fail overlay's buttons call; each finds the game controller anew and does
/// nothing without one.
class OverlayFail : public sky::Component {
    SKY_TYPE(OverlayFail)
  public:
    /// Restarts the level.
    void Retry();
    /// Back to the level selection.
    void Back();
};

}  // namespace skystack
