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
// How far the linear steps between a strip's corners may stray from the darkening: a fraction
// of a level of 8-bit colour, so the picture stays within a level of the per-pixel version.
constexpr float kTolerance = 1.0f / 255.0f;
// Samples along a piece, at its top, middle and bottom rows, that check it against the darkening.
constexpr int kChecks = 8;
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
        BuildStrips(width, height, darkness);
    screen.FillMesh(_points, _colors, _triangles);
    return true;
}

float CameraShaderVignette::Shade(float x, float y) const {
    const float w = static_cast<float>(_builtWidth);
    const float r = std::hypot(x - w * 0.5f, y - static_cast<float>(_builtHeight) * 0.5f) / w;
    return _builtDarkness * sky::Mathf::SmoothStep(kClearRadius, kFullRadius, r);
}

void CameraShaderVignette::BuildStrips(int width, int height, float darkness) {
    _builtWidth = width;
    _builtHeight = height;
    _builtDarkness = darkness;
    _points.clear();
    _colors.clear();
    _triangles.clear();
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float clear = kClearRadius * w;
    // The darkening bends less on wider screens, so its strips may be taller there.
    const int stripRows = std::max(8, width / 16 / 8 * 8);
    for (int row = 0; row < height; row += stripRows) {
        const float low = static_cast<float>(row);
        const float high = std::min(low + static_cast<float>(stripRows), h);
        const float gap = std::abs(std::clamp(h * 0.5f, low, high) - h * 0.5f);
        // The widest run of this strip's rows that the darkening leaves alone.
        const float halfClear = gap < clear ? std::sqrt(clear * clear - gap * gap) : 0.0f;
        if (halfClear > 0.0f) {
            AddSpan(0.0f, std::floor(w * 0.5f - halfClear), low, high);
            AddSpan(std::ceil(w * 0.5f + halfClear), w, low, high);
        } else {
            AddSpan(0.0f, w * 0.5f, low, high);
            AddSpan(w * 0.5f, w, low, high);
        }
    }
}

float CameraShaderVignette::PieceError(float left, float right, float low, float high) const {
    float worst = 0.0f;
    for (const float y : {low, (low + high) * 0.5f, high}) {
        const float atLeft = Shade(left, y);
        const float atRight = Shade(right, y);
        for (int i = 1; i < kChecks; ++i) {
            const float t = static_cast<float>(i) / kChecks;
            const float linear = atLeft + (atRight - atLeft) * t;
            worst = std::max(worst, std::abs(linear - Shade(left + (right - left) * t, y)));
        }
    }
    return worst;
}

void CameraShaderVignette::AddSpan(float left, float right, float low, float high) {
    // Indices are 16-bit; no screen comes near that many pieces.
    if (!(right > left) || _points.size() + 4 > 0xFFFF) return;
    // Halve a piece until its linear steps follow the darkening closely enough.
    if (right - left > 8.0f && PieceError(left, right, low, high) > kTolerance) {
        const float middle = std::round((left + right) * 0.5f);
        AddSpan(left, middle, low, high);
        AddSpan(middle, right, low, high);
        return;
    }
    const auto first = static_cast<uint16_t>(_points.size());
    for (const sky::Vector2 corner : {sky::Vector2{left, low}, sky::Vector2{right, low},
                                      sky::Vector2{right, high}, sky::Vector2{left, high}}) {
        _points.push_back(corner);
        _colors.push_back({0.0f, 0.0f, 0.0f, Shade(corner.x, corner.y)});
    }
    const auto at = [first](int corner) { return static_cast<uint16_t>(first + corner); };
    _triangles.insert(_triangles.end(), {at(0), at(1), at(2), at(0), at(2), at(3)});
}

}  // namespace skystack
