#include "levels/Rotate.h"

#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(Rotate) {
    fields.Inherit<RestartItem>();
    fields.Field("speed", &Rotate::speed);
    fields.Field("ignoreSawSpeed", &Rotate::ignoreSawSpeed);
}

void Rotate::OnRestartItemFirstFrame() {
    // Each angle in [0, 360), read in the same Euler convention the turn is written in.
    _startRotation = transform().eulerAngles();
}

void Rotate::WritePose(float passedTime, float speedScale) {
    transform().SetEulerAngles(_startRotation + (speed * speedScale) * passedTime);
}

}  // namespace skystack
