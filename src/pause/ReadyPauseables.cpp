#include "pause/ReadyPauseables.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"

namespace skystack {

namespace {

template <class Target>
void FindTarget(const sky::Component& kind, sky::Ref<Target>& target) {
    if (!target) target = kind.GetComponent<Target>();
    if (target) return;
    sky::Log::Warning("PAUSE: " + kind.sceneObject().Path() + " has a " + kind.Type().Name() +
                      " but no " + Target::StaticType().Name() +
                      " to pause; add one or remove the " + kind.Type().Name());
}

}  // namespace

SKY_DEFINE_TYPE(PauseableAnimator) {
    fields.Inherit<Pauseable>();
    fields.Field("_animator", &PauseableAnimator::_animator);
}

void PauseableAnimator::OnPauseableFirstFrame() { FindTarget(*this, _animator); }

void PauseableAnimator::HandlePause() {
    if (!_animator) return;
    _speedBeforePause = _animator->speed;
    _animator->speed = 0.0f;
}

void PauseableAnimator::HandleResume() {
    if (_animator) _animator->speed = _speedBeforePause;
}

SKY_DEFINE_TYPE(PauseableParticleSystem) {
    fields.Inherit<Pauseable>();
    fields.Field("_particles", &PauseableParticleSystem::_particles);
}

void PauseableParticleSystem::OnPauseableFirstFrame() { FindTarget(*this, _particles); }

void PauseableParticleSystem::HandlePause() {
    if (!_particles) return;
    _wasPlaying = _particles->isPlaying();
    if (_wasPlaying) _particles->Pause();
}

void PauseableParticleSystem::HandleResume() {
    if (_particles && _wasPlaying) _particles->Play();
}

SKY_DEFINE_TYPE(PauseableRigidbody) {
    fields.Inherit<Pauseable>();
    fields.Field("_rigidbody", &PauseableRigidbody::_rigidbody);
}

void PauseableRigidbody::OnPauseableFirstFrame() { FindTarget(*this, _rigidbody); }

void PauseableRigidbody::HandlePause() {
    if (!_rigidbody) return;
    _velocity = _rigidbody->velocity();
    _angularVel = _rigidbody->angularVelocity();
    _wasSimulated = _rigidbody->simulated();
    _rigidbody->SetSimulated(false);
}

void PauseableRigidbody::HandleResume() {
    if (!_rigidbody) return;
    if (_rigidbody->bodyType() == sky::Rigidbody2D::BodyType::Dynamic) {
        _rigidbody->SetVelocity(_velocity);
        _rigidbody->SetAngularVelocity(_angularVel);
    }
    _rigidbody->SetSimulated(_wasSimulated);
}

SKY_DEFINE_TYPE(PauseableSound) {
    fields.Inherit<Pauseable>();
    fields.Field("_sound", &PauseableSound::_sound);
}

void PauseableSound::OnPauseableFirstFrame() { FindTarget(*this, _sound); }

void PauseableSound::HandlePause() {
    if (!_sound) return;
    _wasPlaying = _sound->isPlaying();
    if (_wasPlaying) _sound->Pause();
}

void PauseableSound::HandleResume() {
    if (_sound && _wasPlaying) _sound->UnPause();
}

}  // namespace skystack
