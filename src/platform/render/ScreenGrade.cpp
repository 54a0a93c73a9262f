/*
 * Grades a colour by finding the two rows around a height and blending their scales and offsets
 * linearly. The result is not clamped, so channels can leave 0..1.
 */
#include "platform/render/ScreenGrade.h"

#include <algorithm>

namespace sky {

Color ScreenGrade::Apply(const Color& color, float height) const {
    // Must come first: with fewer than two rows the unsigned subtractions below would wrap or
    // leave no pair.
    if (empty()) return color;
    const float at = Mathf::Clamp01(height) * static_cast<float>(rows.size() - 1);
    // Capped so that below + 1 exists at the top edge: with 3 rows, height 1 gives at = 2, below =
    // 1 and t = 1, exactly the last row.
    const size_t below = std::min(static_cast<size_t>(at), rows.size() - 2);
    const float t = at - static_cast<float>(below);
    const Row& a = rows[below];
    const Row& b = rows[below + 1];
    const auto channel = [t](float c, float scaleA, float scaleB, float offsetA, float offsetB) {
        return c * Mathf::LerpUnclamped(scaleA, scaleB, t) +
               Mathf::LerpUnclamped(offsetA, offsetB, t);
    };
    return {channel(color.r, a.scale.r, b.scale.r, a.offset.r, b.offset.r),
            channel(color.g, a.scale.g, b.scale.g, a.offset.g, b.offset.g),
            channel(color.b, a.scale.b, b.scale.b, a.offset.b, b.offset.b), color.a};
}

}  // namespace sky
