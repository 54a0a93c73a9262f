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
    const bool far = _sleep.SleepIfFar(_sleep.Position());
    sky::SimpleAnimation* animation = _animation.Get();
    if (animation == nullptr) return;
    if (far) {
        animation->Sleep();
    } else {
        animation->Wake();
    }
}

void SleepWhenFar::WakeAll() {
    if (sky::SimpleAnimation* animation = _animation.Get()) animation->Wake();
    _sleep.Wake();
}

}  // namespace skystack
