#pragma once

#include "levels/ClockedHazard.h"
#include "platform/core/Math.h"

namespace skystack {

/// A hazard that turns steadily about its axes from its start rotation; the level's sawSpeed
/// scales it unless ignoreSawSpeed is set.
class Rotate : public ClockedHazard {
    SKY_TYPE(Rotate)
  public:
    /// Turning speed about x, y and z, degrees per second.
    sky::Vector3 speed;
    /// When set, the level's sawSpeed does not apply.
    bool ignoreSawSpeed = false;

  protected:
    bool FollowsSawSpeed() const override { return !ignoreSawSpeed; }
    void OnRestartItemFirstFrame() override;
    void WritePose(float passedTime, float speedScale) override;

  private:
    sky::Vector3 _startRotation;
};

}  // namespace skystack
