#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skystack {

/// Brings a piece of scenery on a dynamic body (no gravity) into its authored place like a
/// spring: at its first frame it jumps to `startOffset` from there, and from `delay` seconds
/// after the scene started it is pulled back, wobbling, while its tilt settles upright. Put it
/// before a LogoPart on the same object, so the place is taken before the scatter.
class SpringToPlace : public sky::Component {
    SKY_TYPE(SpringToPlace)
  public:
    /// Where the piece starts, from its place, in world units.
    sky::Vector2 startOffset{};
    /// Seconds after the scene started before the pull begins.
    float delay = 0.0f;
    /// How fast it swings about its place, in swings per second.
    float frequency = 1.6f;
    /// 1 settles without overshoot; lower values wobble.
    float damping = 0.45f;

  protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

  private:
    sky::Vector2 _place{};
};

}  // namespace skystack
