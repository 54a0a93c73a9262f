#pragma once

#include "platform/core/Ref.h"
#include "sound/CollisionSoundBase.h"
#include "sound/SleepWhileStill.h"
#include "sound/SpeedRatio.h"

namespace sky {
class AudioSource;
}  // namespace sky

namespace skystack {

/// A loop heard only while something touches the trigger, louder and higher the faster a
/// body goes: pitch runs from `_pitchMin` to `_pitchMax` and the volume from 0 to the
/// source's volume at creation as the speed ratio goes from 0 to 1. The two looped collision
/// sounds differ only in the speed they measure and the names of its fields. It sleeps while its
/// body stands still (see SleepWhileStill), so it must be the only writer of those two values.
class LoopedCollisionSound : public CollisionSoundBase {
  public:
    static void DescribeFields(sky::FieldList<LoopedCollisionSound>& fields);

    /// The body's speed as a share of the full-scale speed, 0..1.
    float GetSpeedRatio() const;

  protected:
    /// `measure` is how the kind measures the body's speed ratio; `fullScaleField` names the
    /// full-scale field in warnings.
    LoopedCollisionSound(SpeedRatio::Measure measure, const char* fullScaleField)
        : _measure(measure), _fullScaleField(fullScaleField) {}

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnTriggerEnter(sky::Collider2D& other) override;
    void OnTriggerExit(sky::Collider2D& other) override;

    /// The body whose speed is measured; the kinds name this field.
    sky::Ref<sky::Rigidbody2D> _speedBody;
    /// The speed at which the ratio reaches 1; the kinds name this field.
    float _fullScale = 1000.0f;
    float _pitchMin = 1.0f;
    float _pitchMax = 1.0f;
    sky::Ref<sky::AudioSource> _sound;
    float _startVolume = 0.0f;

  private:
    SpeedRatio::Measure _measure;
    const char* _fullScaleField;
    SleepWhileStill _still;
};

}  // namespace skystack
