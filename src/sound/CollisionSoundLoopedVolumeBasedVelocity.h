#pragma once

#include "sound/LoopedCollisionSound.h"

namespace skystack {

/// A grinding or rolling loop that follows how fast a body slides: the ratio is the larger of
/// |velocity x| and |velocity y| / `_maxVelocity` (units per second), capped at 1; the body is
/// `_speedRigibody`.
class CollisionSoundLoopedVolumeBasedVelocity : public LoopedCollisionSound {
    SKY_TYPE(CollisionSoundLoopedVolumeBasedVelocity)
  public:
    CollisionSoundLoopedVolumeBasedVelocity();
};

}  // namespace skystack
