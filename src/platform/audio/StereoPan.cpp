/*
 * Turns a pan position into a left and a right gain along a quarter circle.
 */
#include "platform/audio/StereoPan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky {

StereoGains PanGains(float pan) {
    const float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    if (p == 0.0f) return {1.0f, 1.0f};  // exactly, not within rounding
    // Runs from 0 at p = -1 to pi/2 at p = 1.
    const float angle = (p + 1.0f) * std::numbers::pi_v<float> * 0.25f;
    return {std::numbers::sqrt2_v<float> * std::cos(angle),
            std::numbers::sqrt2_v<float> * std::sin(angle)};
}

}  // namespace sky
