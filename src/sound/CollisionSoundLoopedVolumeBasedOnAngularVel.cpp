#include "sound/CollisionSoundLoopedVolumeBasedOnAngularVel.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "sound/SpeedRatio.h"

namespace skystack {

SKY_DEFINE_TYPE(CollisionSoundLoopedVolumeBasedOnAngularVel) {
    fields.Field("speedRigibody", &CollisionSoundLoopedVolumeBasedOnAngularVel::speedRigibody)
        .Field("_maxAngularVel", &CollisionSoundLoopedVolumeBasedOnAngularVel::_maxAngularVel)
        .Inherit<LoopedCollisionSound>();
}

float CollisionSoundLoopedVolumeBasedOnAngularVel::GetSpeedRatio() const {
    return SpeedRatio::Angular(speedRigibody.Get(), _maxAngularVel);
}

void CollisionSoundLoopedVolumeBasedOnAngularVel::CheckFullScale() const {
    SpeedRatio::CheckFullScale(*this, "_maxAngularVel", _maxAngularVel);
}

}  // namespace skystack
