/*
 * Holds the particles stopped from the first frame until StartCelebration plays them; without a
 * particle system both do nothing.
 */
#include "flow/Celebrate.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(Celebrate) { fields.Field("_particles", &Celebrate::_particles); }

void Celebrate::OnFirstFrame() {
    if (_particles) _particles->Stop();
}

void Celebrate::StartCelebration() {
    if (_particles) _particles->Play();
}

}  // namespace skystack
