#pragma once

#include <span>

#include "input/MultitouchResolver.h"
#include "platform/input/InputFrame.h"

namespace skystack {

/// Fingers on the touch screen, each under the platform's finger id.
class MultitouchResolverTouch : public MultitouchResolver {
  public:
    void Update() override;
    /// Raises the events of `touches`, in their order (Update passes the frame's). A finger
    /// first seen moving or ending goes down first; a cancelled one raises nothing and keeps
    /// its record, which a later finger with its id reuses.
    void Resolve(std::span<const sky::Touch> touches);
};

}  // namespace skystack
