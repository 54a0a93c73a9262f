#include "platform/render/ScreenShade.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {
// How far the linear steps across a piece may stray from the curve, in levels of 8-bit colour.
constexpr float kToleranceLevels = 1.0f;
}  // namespace

float ScreenShade::Factor(Vector2 at, Vector2 size) const {
    if (empty() || !(size.x > 0.0f)) return 1.0f;
    const float r = std::hypot(at.x - size.x * 0.5f, at.y - size.y * 0.5f) / size.x;
    return 1.0f - amount * Mathf::SmoothStep(clearRadius, fullRadius, r);
}

bool ScreenShade::LeavesClear(const Rect& box, Vector2 size) const {
    if (empty()) return true;
    // The box's farthest point from the centre is one of its corners.
    const float dx =
        std::max(std::abs(box.x - size.x * 0.5f), std::abs(box.xMax() - size.x * 0.5f));
    const float dy =
        std::max(std::abs(box.y - size.y * 0.5f), std::abs(box.yMax() - size.y * 0.5f));
    return std::hypot(dx, dy) <= clearRadius * size.x;
}

float ScreenShade::PieceSize(Vector2 size) const {
    // Linear steps over a piece of side h stray from a curve by about h * h / 8 times its bend,
    // which is largest along the radius: 6 * amount / span^2 per screen width squared.
    const float span = std::max(fullRadius - clearRadius, 1e-3f);
    const float bend = 6.0f * amount / (span * span);
    if (!(bend > 0.0f)) return std::max(size.x, size.y);
    const float h = size.x * std::sqrt(8.0f * kToleranceLevels / 255.0f / bend);
    return std::max(std::floor(h), 4.0f);
}

}  // namespace sky
