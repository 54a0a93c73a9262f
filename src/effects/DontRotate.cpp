#include "effects/DontRotate.h"

namespace skystack {

SKY_DEFINE_TYPE(DontRotate) {}

void DontRotate::OnEnable() { transform().Watch(*this); }

void DontRotate::OnDisable() {
    transform().Unwatch(*this);
    _upright = false;
}

void DontRotate::OnLateFrame() {
    if (_upright) return;
    transform().SetRotation(sky::Quaternion::Identity());
    _upright = true;  // after the write, which told this watcher too
}

}  // namespace skystack
