#pragma once

#include "flow/RestartItem.h"
#include "levels/ViewRange.h"
#include "platform/core/Ref.h"

namespace sky {
class SimpleAnimation;
}

namespace skystack {

/// Puts the animation on its object to sleep while the object is far from the view, where no
/// one sees it, so far decoration costs nothing per frame; it writes again, exactly as if it
/// had never slept, once the object is near, at a restart, or when this is disabled.
class SleepWhenFar : public RestartItem {
    SKY_TYPE(SleepWhenFar)
  public:
    void Restart() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

  private:
    void WakeAll();

    sky::Ref<sky::SimpleAnimation> _animation;
    FarSleep _sleep;
};

}  // namespace skystack
