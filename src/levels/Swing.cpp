#include "levels/Swing.h"

#include <cmath>

#include "levels/ViewRange.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace skystack {

SKY_DEFINE_TYPE(Swing) {
    fields.Inherit<RestartItem>();
    fields.Field("swingAngle", &Swing::swingAngle);
    fields.Field("speed", &Swing::speed);
    fields.Field("timeOffset", &Swing::timeOffset);
}

void Swing::UpdateSettings(const LevelCreatorSettings& settings) {
    _finalSpeed = speed * settings.sawSpeed;
}

void Swing::OnRestartItemFirstFrame() { _startRotationZ = transform().eulerAngles().z; }

void Swing::OnFrame() {
    _passedTime += sky::Time::deltaTime();
    if (FarFromView(transform().position())) return;
    const float c = std::cos(timeOffset + _passedTime * _finalSpeed * sky::kPi);
    transform().SetEulerAngles({0.0f, 0.0f, _startRotationZ + swingAngle * c});
}

}  // namespace skystack
