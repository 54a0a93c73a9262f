#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// Keeps its object on the bottom edge of the main camera's view, whatever the screen's shape,
/// so that what it carries (the edge that kills a character left behind) moves with the view.
/// It follows after each frame's camera move, ready for the next physics step.
class FollowViewBottom : public sky::Component {
    SKY_TYPE(FollowViewBottom)
  public:
    /// World units added to the view's bottom y (negative: below the edge).
    float offset = 0.0f;

  protected:
    void OnFirstFrame() override { Follow(); }
    void OnLateFrame() override { Follow(); }

  private:
    void Follow();
};

}  // namespace skystack
