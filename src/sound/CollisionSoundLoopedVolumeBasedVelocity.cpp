/*
 * Sets up a looped collision sound driven by the linear speed ratio.
 */
#include "sound/CollisionSoundLoopedVolumeBasedVelocity.h"

#include "platform/physics/Rigidbody2D.h"
#include "sound/SpeedRatio.h"

namespace skystack {

SKY_DEFINE_TYPE(CollisionSoundLoopedVolumeBasedVelocity) {
    // Inherited members under this class's own field names; the constructor's "_maxVelocity" has
    // to match the name registered here.
    fields.Field("_speedRigibody", &CollisionSoundLoopedVolumeBasedVelocity::_speedBody)
        .Field("_maxVelocity", &CollisionSoundLoopedVolumeBasedVelocity::_fullScale)
        .Inherit<LoopedCollisionSound>();
}

CollisionSoundLoopedVolumeBasedVelocity::CollisionSoundLoopedVolumeBasedVelocity()
    : LoopedCollisionSound(SpeedRatio::Linear, "_maxVelocity") {}

}  // namespace skystack
