#include "levels/Rotate.h"

#include "levels/ViewRange.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace skystack {

SKY_DEFINE_TYPE(Rotate) {
    fields.Inherit<RestartItem>();
    fields.Field("speed", &Rotate::speed);
    fields.Field("ignoreSawSpeed", &Rotate::ignoreSawSpeed);
}

void Rotate::UpdateSettings(const LevelCreatorSettings& settings) {
    _finalSpeed = speed * (ignoreSawSpeed ? 1.0f : settings.sawSpeed);
}

void Rotate::OnRestartItemFirstFrame() {
    // Each angle in [0, 360), read in the same Euler convention the turn is written in.
    _startRotation = transform().eulerAngles();
}

void Rotate::OnFrame() {
    _passedTime += sky::Time::deltaTime();
    if (FarFromView(transform().position())) return;
    transform().SetEulerAngles(_startRotation + _finalSpeed * _passedTime);
}

}  // namespace skystack
