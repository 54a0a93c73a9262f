#include "effects/CameraShaderVignette.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Painter.h"
#include "platform/render/Screen.h"

namespace skystack {

namespace {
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

sky::ScreenShade CameraShaderVignette::Shade() const {
    sky::ScreenShade shade;
    shade.amount = sky::Mathf::Clamp01(vignettePower * 0.01f);
    return shade;
}

bool CameraShaderVignette::DescribeShade(sky::ScreenShade& shade) const {
    shade = Shade();
    return true;
}

bool CameraShaderVignette::PaintOverPicture(sky::Painter& screen) {
    const sky::ScreenShade shade = Shade();
    const int width = sky::Screen::width();
    const int height = sky::Screen::height();
    if (shade.empty() || width <= 0 || height <= 0) return true;
    if (width != _builtWidth || height != _builtHeight || shade.amount != _builtShade.amount)
        BuildStrips(width, height, shade);
    screen.FillMesh(_points, _colors, _triangles);
    return true;
}

float CameraShaderVignette::Darkening(float x, float y) const {
    return 1.0f - _builtShade.Factor(
                      {x, y}, {static_cast<float>(_builtWidth), static_cast<float>(_builtHeight)});
}

void CameraShaderVignette::BuildStrips(int width, int height, const sky::ScreenShade& shade) {
    _builtWidth = width;
    _builtHeight = height;
    _builtShade = shade;
    _points.clear();
    _colors.clear();
    _triangles.clear();
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float clear = shade.clearRadius * w;
    // The darkening bends less on wider screens, so its strips may be taller there.
    const int stripRows = std::max(8, width / 16 / 8 * 8);
    for (int row = 0; row < height; row += stripRows) {
        const float low = static_cast<float>(row);
        const float high = std::min(low + static_cast<float>(stripRows), h);
        // The run across the middle that the darkening leaves alone in all of this strip's rows:
        // the one of its row farthest from the centre.
        const float gap = std::max(std::abs(low - h * 0.5f), std::abs(high - h * 0.5f));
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
        const float atLeft = Darkening(left, y);
        const float atRight = Darkening(right, y);
        for (int i = 1; i < kChecks; ++i) {
            const float t = static_cast<float>(i) / kChecks;
            const float linear = atLeft + (atRight - atLeft) * t;
            worst = std::max(worst, std::abs(linear - Darkening(left + (right - left) * t, y)));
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
        _colors.push_back({0.0f, 0.0f, 0.0f, Darkening(corner.x, corner.y)});
    }
    const auto at = [first](int corner) { return static_cast<uint16_t>(first + corner); };
    _triangles.insert(_triangles.end(), {at(0), at(1), at(2), at(0), at(2), at(3)});
}

}  // namespace skystack
