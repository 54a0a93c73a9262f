#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "sound/CollisionSoundBase.h"

namespace sky {
class AudioSource;
class Rigidbody2D;
}  // namespace sky

namespace skystack {

/// A hit: each collider entering the trigger plays a random variant at a random pitch, at
/// most once per `_cooldownTime` seconds of game time (counted from the scene's load, so the
/// first `_cooldownTime` seconds are quiet). With a body, the loudness is its speed ratio.
class CollisionSoundWithCooldown : public CollisionSoundBase {
    SKY_TYPE(CollisionSoundWithCooldown)
  public:
    /// The speed ratio of `speedRigidbody`, 0..1; -1 when there is none.
    float GetSpeedRatio() const;
    /// Picks a variant, sets its pitch and (with a body) its volume, and returns it without
    /// playing it; nullptr when there are no variants.
    sky::AudioSource* GetRandomSound();

    /// Body whose linear speed sets the volume; none leaves the variants' volumes alone.
    sky::Ref<sky::Rigidbody2D> speedRigidbody;

  protected:
    void OnCreate() override;
    void OnTriggerEnter(sky::Collider2D& other) override;

  private:
    std::vector<sky::Ref<sky::AudioSource>> _sounds;
    float _cooldownTime = 0.0f;
    float _pitchMin = 1.0f;
    float _pitchMax = 1.0f;
    float _maxVelocity = 1000.0f;
    float _lastPlayTime = 0.0f;
};

}  // namespace skystack
