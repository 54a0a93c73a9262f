#pragma once

#include "pause/Pauseable.h"
#include "platform/core/Math.h"

namespace sky {
class Animator;
class AudioSource;
class ParticleSystem;
class Rigidbody2D;
}  // namespace sky

namespace skystack {

// The ready kinds freeze one engine component each. The target is authored or else the one
// on the same object; with neither, the kind warns once, naming its object, and does nothing
// on pause and resume.

/// Holds an animator at speed 0 and gives it back the speed it had.
class PauseableAnimator : public Pauseable {
    SKY_TYPE(PauseableAnimator)
  protected:
    void OnPauseableFirstFrame() override;
    void HandlePause() override;
    void HandleResume() override;

  private:
    sky::Ref<sky::Animator> _animator;
    float _speedBeforePause = 1.0f;
};

/// Pauses a playing particle emitter where it is; a stopped one stays stopped.
class PauseableParticleSystem : public Pauseable {
    SKY_TYPE(PauseableParticleSystem)
  protected:
    void OnPauseableFirstFrame() override;
    void HandlePause() override;
    void HandleResume() override;

  private:
    sky::Ref<sky::ParticleSystem> _particles;
    bool _wasPlaying = false;
};

/// Takes a body out of the simulation, keeping its velocities for a body that is still
/// dynamic at resume.
class PauseableRigidbody : public Pauseable {
    SKY_TYPE(PauseableRigidbody)
  protected:
    void OnPauseableFirstFrame() override;
    void HandlePause() override;
    void HandleResume() override;

  private:
    sky::Ref<sky::Rigidbody2D> _rigidbody;
    sky::Vector2 _velocity{};
    float _angularVel = 0.0f;
    bool _wasSimulated = true;
};

/// Pauses a playing audio source at its sample; a stopped one stays stopped.
class PauseableSound : public Pauseable {
    SKY_TYPE(PauseableSound)
  protected:
    void OnPauseableFirstFrame() override;
    void HandlePause() override;
    void HandleResume() override;

  private:
    sky::Ref<sky::AudioSource> _sound;
    bool _wasPlaying = false;
};

}  // namespace skystack
