#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "sound/SleepWhileStill.h"

namespace sky {
class AudioLowPassFilter;
class AudioSource;
class Rigidbody2D;
}  // namespace sky

namespace skystack {

/// A loop that plays by itself (authored to loop) and swells as a body spins: its volume runs
/// from 0 to the source's volume at creation, and an optional low-pass opens from 1500 Hz at
/// rest to 5000 Hz at full speed, so a turning part whooshes brighter the faster it goes. It
/// sleeps while its body stands still (see SleepWhileStill), so it must be the only writer of
/// those values.
class LoopedSoundBasedOnAngularVel : public sky::Component {
    SKY_TYPE(LoopedSoundBasedOnAngularVel)
  public:
    /// |angular velocity| / `_maxAngularVel`, capped at 1.
    float GetSpeedRatio() const;
    /// The low-pass cutoff at ratio `r`, whole hertz (halves round to even).
    static float CutoffFor(float r);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

  private:
    sky::Ref<sky::Rigidbody2D> _rigidbody;
    float _maxAngularVel = 1000.0f;
    sky::Ref<sky::AudioSource> _sound;
    sky::Ref<sky::AudioLowPassFilter> _lowPassFilter;
    float _startVolume = 0.0f;
    SleepWhileStill _still;
};

}  // namespace skystack
