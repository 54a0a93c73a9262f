#pragma once

#include <cmath>

#include "levels/ClockedHazard.h"

namespace skystack {

/// Base of hazards that sway back and forth about their start pose along a cosine of their
/// clock; the kinds differ in what sways (a position, an angle).
class SwayingHazard : public ClockedHazard {
  public:
    /// Half-cycles per second.
    float speed = 1.0f;
    /// Phase added to the motion, radians.
    float timeOffset = 0.0f;

  protected:
    /// The sway, -1..1, `passedTime` seconds into the motion with `speed` scaled by
    /// `speedScale`.
    float Sway(float passedTime, float speedScale) const {
        return std::cos(timeOffset + passedTime * (speed * speedScale) * sky::kPi);
    }
};

}  // namespace skystack
