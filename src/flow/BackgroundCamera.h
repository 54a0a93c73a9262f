#pragma once

#include "flow/ViewWidth.h"
#include "platform/core/Component.h"

namespace skystack {

/// A second camera that only takes the play camera's width rule, without zoom, refitted
/// whenever the screen changes size.
class BackgroundCamera : public sky::Component {
    SKY_TYPE(BackgroundCamera)
  protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

  private:
    void ScaleToWidth();
    ViewWidth::Fit _fit;
};

}  // namespace skystack
