#pragma once

#include "flow/RestartItem.h"
#include "platform/core/Math.h"

namespace skystack {

/// Puts its object back at the world position it had at its first frame on every restart.
class RestartPosition : public RestartItem {
    SKY_TYPE(RestartPosition)
  public:
    /// Restores the recorded world position (not the position relative to the parent).
    void Restart() override;

  protected:
    void OnRestartItemFirstFrame() override;

  private:
    sky::Vector3 _originalPos;
};

}  // namespace skystack
