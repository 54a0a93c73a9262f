#pragma once

#include "sound/LoopedCollisionSound.h"

namespace sky {
class Rigidbody2D;
}

namespace skystack {

/// A grinding or rolling loop that follows how fast a body slides.
class CollisionSoundLoopedVolumeBasedVelocity : public LoopedCollisionSound {
    SKY_TYPE(CollisionSoundLoopedVolumeBasedVelocity)
  public:
    /// The larger of |velocity x| and |velocity y| / `_maxVelocity`, capped at 1.
    float GetSpeedRatio() const override;

  protected:
    void CheckFullScale() const override;

  private:
    sky::Ref<sky::Rigidbody2D> _speedRigibody;
    /// Units per second at which the ratio reaches 1.
    float _maxVelocity = 1000.0f;
};

}  // namespace skystack
