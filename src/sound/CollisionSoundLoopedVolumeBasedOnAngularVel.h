#pragma once

#include "sound/LoopedCollisionSound.h"

namespace sky {
class Rigidbody2D;
}

namespace skystack {

/// A grinding or rolling loop that follows how fast a body spins.
class CollisionSoundLoopedVolumeBasedOnAngularVel : public LoopedCollisionSound {
    SKY_TYPE(CollisionSoundLoopedVolumeBasedOnAngularVel)
  public:
    /// |angular velocity| / `_maxAngularVel`, capped at 1.
    float GetSpeedRatio() const override;

  protected:
    void CheckFullScale() const override;

  private:
    sky::Ref<sky::Rigidbody2D> speedRigibody;
    /// Degrees per second at which the ratio reaches 1.
    float _maxAngularVel = 1000.0f;
};

}  // namespace skystack
