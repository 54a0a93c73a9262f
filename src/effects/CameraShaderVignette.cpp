#include "effects/CameraShaderVignette.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Painter.h"
#include "platform/render/Screen.h"

namespace skystack {

namespace {
// Distances from the centre, in screen widths, where the darkening starts and where it is full.
constexpr float kClearRadius = 0.45f;
constexpr float kFullRadius = 1.15f;
// Enough rings and spokes that the linear steps between them stay within a level of 8-bit colour.
constexpr int kRings = 8;
constexpr int kSpokes = 32;
}  // namespace

SKY_DEFINE_TYPE(CameraShaderVignette) {
    fields.Inherit<CameraShader>();
    fields.Field("vignettePower", &CameraShaderVignette::vignettePower).Range(0.0, 200.0);
}

bool CameraShaderVignette::PaintOverPicture(sky::Painter& screen) {
    const float darkness = sky::Mathf::Clamp01(vignettePower * 0.01f);
    const int width = sky::Screen::width();
    const int height = sky::Screen::height();
    if (!(darkness > 0.0f) || width <= 0 || height <= 0) return true;
    if (width != _builtWidth || height != _builtHeight || darkness != _builtDarkness)
        BuildRings(width, height, darkness);
    screen.FillMesh(_points, _colors, _triangles);
    return true;
}

void CameraShaderVignette::BuildRings(int width, int height, float darkness) {
    _builtWidth = width;
    _builtHeight = height;
    _builtDarkness = darkness;
    _points.clear();
    _colors.clear();
    _triangles.clear();
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const sky::Vector2 centre{w * 0.5f, h * 0.5f};
    // Out to the corners, beyond the chords between spokes; past kFullRadius the shade is flat.
    const float reach = std::hypot(0.5f, 0.5f * h / w) / std::cos(3.14159265f / kSpokes);
    if (reach <= kClearRadius) return;
    const float outer = std::min(reach, kFullRadius);
    const bool flatRim = reach > kFullRadius;
    const int rings = kRings + (flatRim ? 1 : 0);
    for (int ring = 0; ring <= rings; ++ring) {
        const float radius =
            ring <= kRings ? kClearRadius + (outer - kClearRadius) * ring / kRings : reach;
        const float shade = darkness * sky::Mathf::SmoothStep(kClearRadius, kFullRadius, radius);
        for (int spoke = 0; spoke < kSpokes; ++spoke) {
            const float angle = 6.28318531f * static_cast<float>(spoke) / kSpokes;
            _points.push_back(
                {centre.x + std::cos(angle) * radius * w, centre.y + std::sin(angle) * radius * w});
            _colors.push_back({0.0f, 0.0f, 0.0f, shade});
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int spoke = 0; spoke < kSpokes; ++spoke) {
            const auto at = [](int r, int s) {
                return static_cast<uint16_t>(r * kSpokes + s % kSpokes);
            };
            const uint16_t quad[4] = {at(ring, spoke), at(ring, spoke + 1), at(ring + 1, spoke + 1),
                                      at(ring + 1, spoke)};
            // A cell off the screen costs the rasteriser its set-up for nothing.
            float left = _points[quad[0]].x, right = left;
            float low = _points[quad[0]].y, high = low;
            for (const uint16_t corner : quad) {
                left = std::min(left, _points[corner].x);
                right = std::max(right, _points[corner].x);
                low = std::min(low, _points[corner].y);
                high = std::max(high, _points[corner].y);
            }
            if (right < 0.0f || left > w || high < 0.0f || low > h) continue;
            _triangles.insert(_triangles.end(),
                              {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]});
        }
    }
}

}  // namespace skystack
