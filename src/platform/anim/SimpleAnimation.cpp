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
    if (!ClipPlayer::WritesFollowTimeAlone(clip)) _asleep = false;
}

void SimpleAnimation::Stop() {
    Wake();
    _playing = false;
}

bool SimpleAnimation::Sleep() {
    _asleep = IsActiveAndEnabled() && ClipPlayer::WritesFollowTimeAlone(clip);
    return _asleep;
}

void SimpleAnimation::Wake() {
    _player.WriteIfBehind(clip);
    _asleep = false;
}

void SimpleAnimation::OnEnable() {
    if (playAutomatically) Play();
}

void SimpleAnimation::OnDisable() { Wake(); }

void SimpleAnimation::OnLateFrame() {
    if (!_playing) return;
    const float seconds = Time::deltaTime() * speed;
    if (_asleep) {
        _player.AdvanceTime(clip, seconds);
    } else {
        _player.Advance(clip, seconds);
    }
    if (_player.finished()) _playing = false;
}

}  // namespace sky
