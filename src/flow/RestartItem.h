#pragma once

#include "flow/IRestart.h"
#include "platform/core/Component.h"

namespace skystack {

/// Base of components that take part in the restart pass: joins the scene's
/// RestartController at its first frame, until it is destroyed.
class RestartItem : public sky::Component, public IRestart {
    SKY_TYPE(RestartItem)
  public:
    /// Nothing to put back in the base.
    void Restart() override {}

  protected:
    /// Runs OnRestartItemFirstFrame, then joins the controller.
    void OnFirstFrame() final;
    /// The subclass's first-frame work, such as noting what Restart puts back.
    virtual void OnRestartItemFirstFrame() {}
};

}  // namespace skystack
