/*
 * Steps a clip player by each late frame's delta times the speed or, while asleep, leaves the
 * late-frame hooks and works through the missed deltas later. Both ways go through Step, so the
 * time adds up by the same operations. The mark _framesTakenIn is shared with SleptFrames, which
 * keeps the deltas after it, so every Join must be matched by a Leave with the same value.
 */
#include "platform/anim/SimpleAnimation.h"

#include "platform/anim/SleptFrames.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace sky {

SKY_DEFINE_TYPE(SimpleAnimation) {
    fields.Field("clip", &SimpleAnimation::clip)
        .Field("playAutomatically", &SimpleAnimation::playAutomatically)
        .Field("speed", &SimpleAnimation::speed);
}

void SimpleAnimation::Play() {
    // The frames slept through do not matter to a clip that starts again.
    const bool wasAsleep = _asleep;
    ForgetSleep();
    _player.Start(clip, sceneObject(), "the animation on " + sceneObject().Path());
    _playing = true;
    // Joins again at the present frame count, so no frame from before the restart is replayed.
    if (wasAsleep) Sleep();
}

void SimpleAnimation::Stop() {
    // Comes before the flag falls: Step does nothing once _playing is false, and the slept frames
    // would be lost.
    Wake();
    _playing = false;
}

bool SimpleAnimation::Sleep() {
    if (_asleep) return true;
    if (!IsActiveAndEnabled() || !ClipPlayer::WritesFollowTimeAlone(clip)) return false;
    Engine& engine = Engine::Current();
    if (!engine.SleepLateFrameHook(*this)) return false;
    _asleep = true;
    _framesTakenIn = engine.LateFrameHooksPassed(*this);
    SleptFrames::Current().Join(_framesTakenIn);
    return true;
}

void SimpleAnimation::Wake() {
    TakeInSleptFrames();
    ForgetSleep();
    _player.WriteIfBehind(clip);
}

void SimpleAnimation::TakeInSleptFrames() {
    if (!_asleep) return;
    const uint64_t passed = Engine::Current().LateFrameHooksPassed(*this);
    if (passed == _framesTakenIn) return;
    SleptFrames& slept = SleptFrames::Current();
    // With 10 taken in and 13 passed, this steps through the deltas of frames 11, 12 and 13.
    slept.Replay(_framesTakenIn, passed, [this](float deltaTime) { Step(deltaTime, false); });
    slept.Leave(_framesTakenIn);
    slept.Join(passed);
    _framesTakenIn = passed;
}

void SimpleAnimation::ForgetSleep() {
    if (!_asleep) return;
    SleptFrames::Current().Leave(_framesTakenIn);
    Engine::Current().WakeLateFrameHook(*this);
    _asleep = false;
}

void SimpleAnimation::OnEnable() {
    if (playAutomatically) Play();
}

void SimpleAnimation::OnDisable() { Wake(); }

void SimpleAnimation::OnLateFrame() { Step(Time::deltaTime(), true); }

void SimpleAnimation::Step(float deltaTime, bool write) {
    if (!_playing) return;
    const float seconds = deltaTime * speed;
    if (write) {
        _player.Advance(clip, seconds);
    } else {
        _player.AdvanceTime(clip, seconds);
    }
    if (_player.finished()) _playing = false;
}

}  // namespace sky
