#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// Binds a button of the win or fail overlay to one of the overlay's operations: a click
/// calls it on the OverlayWin or OverlayFail found on this object or up its parents.
class OverlayButton : public sky::Component {
    SKY_TYPE(OverlayButton)
  public:
    /// The overlay operation a button stands for.
    enum class Action { Retry, Next, Back };

    /// The operation this button calls; authored.
    Action action = Action::Retry;

  protected:
    void OnPointerClick() override;
};

}  // namespace skystack
