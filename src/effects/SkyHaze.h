#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// The sky's depth: a white haze that thickens towards the bottom of the screen and a slightly
/// deeper colour near the top, over its camera's background and everything it draws. It grades
/// the camera's colours (sky::ScreenGrade) rather than running a pass over the picture, so it
/// costs no fill. Over a colour c at height y (0 bottom, 1 top): (c * (1 - haze) + haze) * keep,
/// with haze = hazeStrength * (1 - smoothstep(0, hazeHeight, y)) and
/// keep = 1 - topDarkening * smoothstep(darkeningFrom, 1, y).
class SkyHaze : public sky::Component {
    SKY_TYPE(SkyHaze)
  public:
    float hazeStrength = 0.22f;
    /// Where the haze has thinned out to nothing, in screen heights.
    float hazeHeight = 0.55f;
    float topDarkening = 0.10f;
    /// Where the darkening starts, in screen heights.
    float darkeningFrom = 0.6f;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace skystack
