/*
 * Freezes one engine component per Pauseable: HandlePause saves what is needed to undo the freeze
 * and stops the target, and HandleResume puts the saved state back. The target is settled in
 * OnPauseableFirstFrame, before registration with the manager can bring a first pause. It stays
 * null when none is found, so the handlers test it. The saved values mean something only between a
 * pause and the resume after it.
 */
#include "pause/ReadyPauseables.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"

namespace skystack {

namespace {

/// Pauses a particle system or audio source that is playing; whether it was.
template <class Player>
bool PauseIfPlaying(Player& player) {
    const bool playing = player.isPlaying();
    if (playing) player.Pause();
    return playing;
}

}  // namespace

template <class Target>
void PauseableTarget<Target>::OnPauseableFirstFrame() {
    if (!_target) _target = GetComponent<Target>();
    if (_target) return;
    sky::Log::Warning("PAUSE: " + sceneObject().Path() + " has a " + Type().Name() + " but no " +
                      Target::StaticType().Name() + " to pause; add one or remove the " +
                      Type().Name());
}

// The header only declares the template's method, so each target type is instantiated here; a new
// kind whose target is not listed fails to link.
template class PauseableTarget<sky::Animator>;
template class PauseableTarget<sky::ParticleSystem>;
template class PauseableTarget<sky::Rigidbody2D>;
template class PauseableTarget<sky::AudioSource>;

SKY_DEFINE_TYPE(PauseableAnimator) {
    fields.Inherit<Pauseable>();
    fields.Field("_animator", &PauseableAnimator::_target);
}

void PauseableAnimator::HandlePause() {
    if (!_target) return;
    _speedBeforePause = _target->speed;
    _target->speed = 0.0f;
}

void PauseableAnimator::HandleResume() {
    if (_target) _target->speed = _speedBeforePause;
}

SKY_DEFINE_TYPE(PauseableParticleSystem) {
    fields.Inherit<Pauseable>();
    fields.Field("_particles", &PauseableParticleSystem::_target);
}

void PauseableParticleSystem::HandlePause() {
    if (_target) _wasPlaying = PauseIfPlaying(*_target);
}

void PauseableParticleSystem::HandleResume() {
    // Play on a paused system carries on from where its cycle stood; it starts a new cycle only
    // from stopped.
    if (_target && _wasPlaying) _target->Play();
}

SKY_DEFINE_TYPE(PauseableRigidbody) {
    fields.Inherit<Pauseable>();
    fields.Field("_rigidbody", &PauseableRigidbody::_target);
}

void PauseableRigidbody::HandlePause() {
    if (!_target) return;
    _velocity = _target->velocity();
    _angularVel = _target->angularVelocity();
    _wasSimulated = _target->simulated();
    _target->SetSimulated(false);
}

void PauseableRigidbody::HandleResume() {
    if (!_target) return;
    // The body's type may have changed during the pause, so it is asked now and not at the pause.
    if (_target->bodyType() == sky::Rigidbody2D::BodyType::Dynamic) {
        _target->SetVelocity(_velocity);
        _target->SetAngularVelocity(_angularVel);
    }
    // Restores the saved flag instead of true, so a body that was already out of the simulation
    // before the pause stays out.
    _target->SetSimulated(_wasSimulated);
}

SKY_DEFINE_TYPE(PauseableSound) {
    fields.Inherit<Pauseable>();
    fields.Field("_sound", &PauseableSound::_target);
}

void PauseableSound::HandlePause() {
    if (_target) _wasPlaying = PauseIfPlaying(*_target);
}

void PauseableSound::HandleResume() {
    if (_target && _wasPlaying) _target->UnPause();
}

}  // namespace skystack
