#include "sound/CollisionSoundLoopedVolumeBasedVelocity.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "sound/SpeedRatio.h"

namespace skystack {

SKY_DEFINE_TYPE(CollisionSoundLoopedVolumeBasedVelocity) {
    fields.Field("_speedRigibody", &CollisionSoundLoopedVolumeBasedVelocity::_speedRigibody)
        .Field("_maxVelocity", &CollisionSoundLoopedVolumeBasedVelocity::_maxVelocity)
        .Inherit<LoopedCollisionSound>();
}

float CollisionSoundLoopedVolumeBasedVelocity::GetSpeedRatio() const {
    return SpeedRatio::Linear(_speedRigibody.Get(), _maxVelocity);
}

void CollisionSoundLoopedVolumeBasedVelocity::CheckFullScale() const {
    SpeedRatio::CheckFullScale(*this, "_maxVelocity", _maxVelocity);
}

}  // namespace skystack
