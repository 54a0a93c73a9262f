/*
 * Sets up a looped collision sound driven by the angular speed ratio.
 */
#include "sound/CollisionSoundLoopedVolumeBasedOnAngularVel.h"

#include "platform/physics/Rigidbody2D.h"
#include "sound/SpeedRatio.h"

namespace skystack {

SKY_DEFINE_TYPE(CollisionSoundLoopedVolumeBasedOnAngularVel) {
    // The body and full scale are inherited members, registered here under this class's own names;
    // the constructor passes the same "_maxAngularVel" name to the base.
    fields.Field("speedRigibody", &CollisionSoundLoopedVolumeBasedOnAngularVel::_speedBody)
        .Field("_maxAngularVel", &CollisionSoundLoopedVolumeBasedOnAngularVel::_fullScale)
        .Inherit<LoopedCollisionSound>();
}

CollisionSoundLoopedVolumeBasedOnAngularVel::CollisionSoundLoopedVolumeBasedOnAngularVel()
    : LoopedCollisionSound(SpeedRatio::Angular, "_maxAngularVel") {}

}  // namespace skystack
