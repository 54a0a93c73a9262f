#pragma once

#include <cstdint>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"

namespace sky {

/// Plays one clip (its default clip) on its object and the objects below it: on demand, or
/// each time it becomes active and enabled when playAutomatically is set. Advances in its
/// late-frame hook by the scaled frame time times speed. It may sleep while no one can see its
/// object: off the late-frame hooks, it writes nothing, and its time goes on exactly as before
/// whenever it is read or it wakes.
class SimpleAnimation : public Component {
    SKY_TYPE(SimpleAnimation)
  public:
    AnimationClip clip;
    bool playAutomatically = true;
    /// Playback speed: 0 holds the current frame.
    float speed = 1.0f;

    /// Plays the clip from its start (also when it is already playing) and writes its first
    /// frame.
    void Play();
    /// Stops where it is; the values stay as they were last written.
    void Stop();
    /// Stops writing, its time going on as before; true if it sleeps. Only an active and
    /// enabled one in the late-frame hooks whose clip's values follow from its time alone can
    /// (ClipPlayer::WritesFollowTimeAlone); the clip and the speed must change only through
    /// Play meanwhile.
    bool Sleep();
    /// Writes the values of the current time if it slept through a write, so the objects are
    /// exactly as if it had never slept. Also when it stops or is disabled.
    void Wake();
    bool asleep() const { return _asleep; }
    /// Playing and not at the end of a clip that does not loop.
    bool isPlaying() {
        TakeInSleptFrames();
        return _playing;
    }
    /// Seconds into the clip.
    float time() {
        TakeInSleptFrames();
        return _player.time();
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

  private:
    /// What its late-frame hook does with a frame's delta.
    void Step(float deltaTime, bool write);
    /// Steps, without writing, through the frames slept through since it last took them in.
    void TakeInSleptFrames();
    /// Leaves its sleep without taking in the frames slept through.
    void ForgetSleep();

    ClipPlayer _player;
    bool _playing = false;
    bool _asleep = false;
    uint64_t _framesTakenIn = 0;  // while asleep, as Engine::LateFrameHooksPassed counts them
};

}  // namespace sky
