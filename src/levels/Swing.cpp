/*
 * Turns the shared cosine sway into a rotation about z. The first-frame hook stores the start
 * angle, and each pose is computed from it rather than from the last pose, so errors don't add up.
 */
#include "levels/Swing.h"

#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(Swing) {
    fields.Inherit<RestartItem>();
    fields.Field("swingAngle", &Swing::swingAngle);
    fields.Field("speed", &Swing::speed);
    fields.Field("timeOffset", &Swing::timeOffset);
}

void Swing::OnRestartItemFirstFrame() { _startRotationZ = transform().eulerAngles().z; }

void Swing::WritePose(float passedTime, float speedScale) {
    const float c = Sway(passedTime, speedScale);
    // With a start of 10 degrees and swingAngle 30, the angle runs from 40 (c = 1) to -20 (c =
    // -1).
    transform().SetEulerAngles({0.0f, 0.0f, _startRotationZ + swingAngle * c});
}

}  // namespace skystack
