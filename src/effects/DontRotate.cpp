/*
 * Sets the world rotation upright once, then sleeps until the watched transform reports a change,
 * which wakes the hook again.
 */
#include "effects/DontRotate.h"

#include "platform/core/Engine.h"

namespace skystack {

SKY_DEFINE_TYPE(DontRotate) {}

void DontRotate::OnEnable() { transform().Watch(*this); }

void DontRotate::OnDisable() {
    transform().Unwatch(*this);
    // Turns made while disabled go unreported, so enabling must start with a fresh write.
    _upright = false;
}

void DontRotate::OnLateFrame() {
    if (_upright) return;
    transform().SetRotation(sky::Quaternion::Identity());
    _upright = true;  // after the write, which told this watcher too
    sky::Engine::Current().SleepLateFrameHook(*this);
}

void DontRotate::WorldPoseChanged() {
    _upright = false;
    sky::Engine::Current().WakeLateFrameHook(*this);
}

}  // namespace skystack
