#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"

namespace sky {

/// Plays one clip (its default clip) on its object and the objects below it: on demand, or
/// each time it becomes active and enabled when playAutomatically is set. Advances in its
/// late-frame hook by the scaled frame time times speed.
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
    void Stop() { _playing = false; }
    /// Playing and not at the end of a clip that does not loop.
    bool isPlaying() const { return _playing; }
    /// Seconds into the clip.
    float time() const { return _player.time(); }

  protected:
    void OnEnable() override;
    void OnLateFrame() override;

  private:
    ClipPlayer _player;
    bool _playing = false;
};

}  // namespace sky
