#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"

namespace sky {

/// Plays one clip (its default clip) on its object and the objects below it: on demand, or
/// each time it becomes active and enabled when playAutomatically is set. Advances in its
/// late-frame hook by the scaled frame time times speed. It may sleep while no one can see its
/// object: the time goes on exactly as before, but nothing is written until it wakes.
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
    /// enabled one whose clip's values follow from its time alone can
    /// (ClipPlayer::WritesFollowTimeAlone), and the clip must change only through Play meanwhile.
    bool Sleep();
    /// Writes the values of the current time if it slept through a write, so the objects are
    /// exactly as if it had never slept. Also when it stops or is disabled.
    void Wake();
    bool asleep() const { return _asleep; }
    /// Playing and not at the end of a clip that does not loop.
    bool isPlaying() const { return _playing; }
    /// Seconds into the clip.
    float time() const { return _player.time(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

  private:
    ClipPlayer _player;
    bool _playing = false;
    bool _asleep = false;
};

}  // namespace sky
