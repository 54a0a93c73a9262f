#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class AudioSource;
class Rigidbody2D;
}  // namespace sky

namespace skystack {

/// A one-shot for authored controls and animations whose loudness follows how fast a body
/// spins: at most 0.1, at full angular speed.
class RandomSoundWithVolumeBasedOnAngularVel : public sky::Component {
    SKY_TYPE(RandomSoundWithVolumeBasedOnAngularVel)
  public:
    /// |angular velocity| / `_maxAngularVel`, capped at 1.
    float GetSpeedRatio() const;
    /// Plays a random variant at the speed ratio times 0.1.
    void Play();

  protected:
    void OnCreate() override;

  private:
    sky::Ref<sky::Rigidbody2D> _rigidbody;
    float _maxAngularVel = 1000.0f;
    std::vector<sky::Ref<sky::AudioSource>> _sounds;
};

}  // namespace skystack
