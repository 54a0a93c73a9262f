#pragma once

#include "levels/SwayingHazard.h"
#include "platform/core/Math.h"

namespace skystack {

/// A hazard that slides back and forth along a line through its start position, following a
/// cosine; the level's sawSpeed scales it unless ignoreSawSpeed is set.
class MoveLeftToRight : public SwayingHazard {
    SKY_TYPE(MoveLeftToRight)
  public:
    /// Amplitude along x, world units.
    float moveDistanceX = 0.0f;
    /// Amplitude along y, world units.
    float moveDistanceY = 0.0f;
    /// When set, the level's sawSpeed does not apply.
    bool ignoreSawSpeed = false;

  protected:
    bool FollowsSawSpeed() const override { return !ignoreSawSpeed; }
    void OnRestartItemFirstFrame() override;
    /// The start position: the slide's centre, which does not move.
    sky::Vector3 ViewPoint() const override { return _startPos; }
    void WritePose(float passedTime, float speedScale) override;

  private:
    sky::Vector3 _startPos;
};

}  // namespace skystack
