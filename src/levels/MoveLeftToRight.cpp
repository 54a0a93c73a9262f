#include "levels/MoveLeftToRight.h"

#include <cmath>

#include "levels/ViewRange.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace skystack {

SKY_DEFINE_TYPE(MoveLeftToRight) {
    fields.Inherit<RestartItem>();
    fields.Field("moveDistanceX", &MoveLeftToRight::moveDistanceX);
    fields.Field("moveDistanceY", &MoveLeftToRight::moveDistanceY);
    fields.Field("speed", &MoveLeftToRight::speed);
    fields.Field("timeOffset", &MoveLeftToRight::timeOffset);
    fields.Field("ignoreSawSpeed", &MoveLeftToRight::ignoreSawSpeed);
}

void MoveLeftToRight::UpdateSettings(const LevelCreatorSettings& settings) {
    _finalSpeed = speed * (ignoreSawSpeed ? 1.0f : settings.sawSpeed);
}

void MoveLeftToRight::OnRestartItemFirstFrame() { _startPos = transform().position(); }

void MoveLeftToRight::OnFrame() {
    _passedTime += sky::Time::deltaTime();
    if (FarFromView(_startPos)) return;
    const float c = std::cos(timeOffset + _passedTime * _finalSpeed * sky::kPi);
    transform().SetPosition(
        {_startPos.x + moveDistanceX * c, _startPos.y + moveDistanceY * c, _startPos.z});
}

}  // namespace skystack
