#include "effects/SleepWhenFar.h"

#include "platform/anim/SimpleAnimation.h"

namespace skystack {

SKY_DEFINE_TYPE(SleepWhenFar) { fields.Inherit<RestartItem>(); }

// The camera may leap back at a restart, past sleepers the frame hooks have passed already.
void SleepWhenFar::Restart() { WakeAll(); }

void SleepWhenFar::OnEnable() {
    _animation = GetComponent<sky::SimpleAnimation>();
    _sleep.Watch(*this);
}

void SleepWhenFar::OnDisable() {
    WakeAll();
    _sleep.Unwatch();
}

void SleepWhenFar::OnFrame() {
    sky::SimpleAnimation* animation = _animation.Get();
    if (_sleep.SleepIfFar(_sleep.Position())) {
        if (animation != nullptr) animation->Sleep();
    } else if (animation != nullptr) {
        animation->Wake();
    }
}

void SleepWhenFar::WakeAll() {
    if (sky::SimpleAnimation* animation = _animation.Get()) animation->Wake();
    _sleep.Wake();
}

}  // namespace skystack
