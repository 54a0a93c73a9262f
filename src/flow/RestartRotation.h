#pragma once

#include "flow/RestartItem.h"
#include "platform/core/Math.h"

namespace skystack {

/// Puts its object back to the world rotation it had at its first frame on every restart.
class RestartRotation : public RestartItem {
    SKY_TYPE(RestartRotation)
  public:
    /// Restores the recorded world rotation (not the rotation relative to the parent).
    void Restart() override;

  protected:
    void OnRestartItemFirstFrame() override;

  private:
    sky::Quaternion _originalRotation;
};

}  // namespace skystack
