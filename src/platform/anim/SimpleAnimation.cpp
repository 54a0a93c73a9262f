#include "platform/anim/SimpleAnimation.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace sky {

SKY_DEFINE_TYPE(SimpleAnimation) {
    fields.Field("clip", &SimpleAnimation::clip)
        .Field("playAutomatically", &SimpleAnimation::playAutomatically)
        .Field("speed", &SimpleAnimation::speed);
}

void SimpleAnimation::Play() {
    _player.Start(clip, sceneObject(), "the animation on " + sceneObject().Path());
    _playing = true;
}

void SimpleAnimation::OnEnable() {
    if (playAutomatically) Play();
}

void SimpleAnimation::OnLateFrame() {
    if (!_playing) return;
    _player.Advance(clip, Time::deltaTime() * speed);
    if (_player.finished()) _playing = false;
}

}  // namespace sky
