#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// A second camera that only takes the play camera's width rule, without zoom.
class BackgroundCamera : public sky::Component {
    SKY_TYPE(BackgroundCamera)
  protected:
    void OnFirstFrame() override;

  private:
    void ScaleToWidth();
};

}  // namespace skystack
