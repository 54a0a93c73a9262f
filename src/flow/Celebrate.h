#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class ParticleSystem;
}

namespace skystack {

/// The particle celebration of a win or of a passed height mark.
class Celebrate : public sky::Component {
    SKY_TYPE(Celebrate)
  public:
    /// Plays the celebration particles.
    void StartCelebration();

  protected:
    void OnFirstFrame() override;

  private:
    sky::Ref<sky::ParticleSystem> _particles;
};

}  // namespace skystack
