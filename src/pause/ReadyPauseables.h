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

/// Base of the ready kinds, which freeze one engine component each: the target is authored
/// (each kind names the field) or else the one on the same object; with neither, the kind
/// warns once, naming its object, and does nothing on pause and resume.
template <class Target>
class PauseableTarget : public Pauseable {
  protected:
    void OnPauseableFirstFrame() final;

    sky::Ref<Target> _target;
};

/// Holds an animator at speed 0 and gives it back the speed it had.
class PauseableAnimator : public PauseableTarget<sky::Animator> {
    SKY_TYPE(PauseableAnimator)
  protected:
    void HandlePause() override;
    void HandleResume() override;

  private:
    float _speedBeforePause = 1.0f;
};

/// Pauses a playing particle emitter where it is; a stopped one stays stopped.
class PauseableParticleSystem : public PauseableTarget<sky::ParticleSystem> {
    SKY_TYPE(PauseableParticleSystem)
  protected:
    void HandlePause() override;
    void HandleResume() override;

  private:
    bool _wasPlaying = false;
};

/// Takes a body out of the simulation, keeping its velocities for a body that is still
/// dynamic at resume.
class PauseableRigidbody : public PauseableTarget<sky::Rigidbody2D> {
    SKY_TYPE(PauseableRigidbody)
  protected:
    void HandlePause() override;
    void HandleResume() override;

  private:
    sky::Vector2 _velocity{};
    float _angularVel = 0.0f;
    bool _wasSimulated = true;
};

/// Pauses a playing audio source at its sample; a stopped one stays stopped.
class PauseableSound : public PauseableTarget<sky::AudioSource> {
    SKY_TYPE(PauseableSound)
  protected:
    void HandlePause() override;
    void HandleResume() override;

  private:
    bool _wasPlaying = false;
};

}  // namespace skystack
