/*
 * Intersects rectangles and converts colours to and from the packed form that vertices carry.
 */
#include "platform/render/Geometry.h"

#include <algorithm>

namespace sky {

Rect Rect::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    // A negative extent means a gap between the two and becomes 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

uint32_t PackColor(const Color& color) {
    const auto channel = [](float v) {
        // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, which unpacks to about 0.502.
        return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
    };
    return channel(color.r) | (channel(color.g) << 8) | (channel(color.b) << 16) |
           (channel(color.a) << 24);
}

Color UnpackColor(uint32_t rgba) {
    const auto channel = [rgba](int shift) {
        return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f;
    };
    return {channel(0), channel(8), channel(16), channel(24)};
}

}  // namespace sky
