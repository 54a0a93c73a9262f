#pragma once

#include "levels/SwayingHazard.h"

namespace skystack {

/// A hazard that swings about z around its start angle, following a cosine; the level's
/// sawSpeed always scales it.
class Swing : public SwayingHazard {
    SKY_TYPE(Swing)
  public:
    /// Amplitude, degrees.
    float swingAngle = 0.0f;

  protected:
    bool FollowsSawSpeed() const override { return true; }
    void OnRestartItemFirstFrame() override;
    void WritePose(float passedTime, float speedScale) override;

  private:
    float _startRotationZ = 0.0f;
};

}  // namespace skystack
