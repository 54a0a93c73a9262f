#pragma once

#include "sound/LoopedCollisionSound.h"

namespace skystack {

/// A grinding or rolling loop that follows how fast a body spins: the ratio is |angular
/// velocity| / `_maxAngularVel` (degrees per second), capped at 1; the body is
/// `speedRigibody`.
class CollisionSoundLoopedVolumeBasedOnAngularVel : public LoopedCollisionSound {
    SKY_TYPE(CollisionSoundLoopedVolumeBasedOnAngularVel)
  public:
    CollisionSoundLoopedVolumeBasedOnAngularVel();
};

}  // namespace skystack
