#pragma once

#include "platform/core/Ref.h"
#include "sound/CollisionSoundBase.h"

namespace sky {
class AudioSource;
}  // namespace sky

namespace skystack {

/// A loop heard only while something touches the trigger, louder and higher the faster a
/// body goes: pitch runs from `_pitchMin` to `_pitchMax` and the volume from 0 to the
/// source's volume at creation as the speed ratio goes from 0 to 1. The two looped collision
/// sounds differ only in the speed they measure.
class LoopedCollisionSound : public CollisionSoundBase {
  public:
    static void DescribeFields(sky::FieldList<LoopedCollisionSound>& fields);

    /// The speed ratio, 0..1.
    virtual float GetSpeedRatio() const = 0;

  protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(sky::Collider2D& other) override;
    void OnTriggerExit(sky::Collider2D& other) override;
    /// Warns when the full-scale speed cannot give a ratio.
    virtual void CheckFullScale() const = 0;

    float _pitchMin = 1.0f;
    float _pitchMax = 1.0f;
    sky::Ref<sky::AudioSource> _sound;
    float _startVolume = 0.0f;
};

}  // namespace skystack
