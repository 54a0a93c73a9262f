/*
 * Slides an object around the position it had when its first-frame hook ran, by the sway value
 * that its base class computes.
 */
#include "levels/MoveLeftToRight.h"

#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(MoveLeftToRight) {
    fields.Inherit<RestartItem>();
    fields.Field("moveDistanceX", &MoveLeftToRight::moveDistanceX);
    fields.Field("moveDistanceY", &MoveLeftToRight::moveDistanceY);
    fields.Field("speed", &MoveLeftToRight::speed);
    fields.Field("timeOffset", &MoveLeftToRight::timeOffset);
    fields.Field("ignoreSawSpeed", &MoveLeftToRight::ignoreSawSpeed);
}

void MoveLeftToRight::OnRestartItemFirstFrame() { _startPos = transform().position(); }

void MoveLeftToRight::WritePose(float passedTime, float speedScale) {
    const float c = Sway(passedTime, speedScale);
    // Measured from the start, not the current position, so errors never add up. With start x 3
    // and moveDistanceX 2, sways of 1 and -1 give x 5 and 1.
    transform().SetPosition(
        {_startPos.x + moveDistanceX * c, _startPos.y + moveDistanceY * c, _startPos.z});
}

}  // namespace skystack
