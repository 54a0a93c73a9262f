#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// Retries the level when the R key is released, in any state.
class DebugRestart : public sky::Component {
    SKY_TYPE(DebugRestart)
  public:
    /// Retries the level, or reloads the active scene when there is no GameController.
    void Restart();

  protected:
    void OnFrame() override;
};

}  // namespace skystack
