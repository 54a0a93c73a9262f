/*
 * Turns the object in proportion to the frame time: 6 degrees in a frame of 1/60 second.
 */
#include "effects/RotateEffect.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace skystack {

namespace {
constexpr float kDegreesPerSecond = 360.0f;
}

SKY_DEFINE_TYPE(RotateEffect) {}

void RotateEffect::OnFrame() {
    transform().Rotate({0.0f, 0.0f, kDegreesPerSecond * sky::Time::deltaTime()});
}

}  // namespace skystack
