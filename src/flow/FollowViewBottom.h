#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// Keeps its object, a child of a camera, on the bottom edge of that camera's view whatever the
/// screen's shape, so that what it carries (the edge that kills a character left behind) moves
/// with the view. Being the camera's child, it moves with every camera move at once, the jump
/// back to a level's start included; the view's size is read again after each frame.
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
