#pragma once

#include <cstdint>
#include <vector>

#include "effects/CameraShader.h"
#include "platform/core/Math.h"
#include "platform/render/ScreenShade.h"

namespace skystack {

/// A permanent darkening towards the screen's corners; the centre is left untouched. Over a
/// picture p it gives p * (1 - vignettePower / 100 * smoothstep(0.45, 1.15, r)), r being the
/// distance from the centre in screen widths (a sky::ScreenShade). As the frame's first pass it
/// is folded into the drawing before it, for no fill of its own. Elsewhere it is drawn over the
/// darkened part only, as strips of rows cut across into pieces whose colours change along the
/// rows no more than the darkening needs: software rasterisers fill such axis-aligned pieces far
/// faster than sloped rings.
class CameraShaderVignette : public CameraShader {
    SKY_TYPE(CameraShaderVignette)
  public:
    /// How dark the far corners get, in percent of black (0..200, capped at 100).
    float vignettePower = 5.0f;

    bool PaintOverPicture(sky::Painter& screen) override;
    bool DescribeShade(sky::ScreenShade& shade) const override;

  private:
    /// The darkening at this power.
    sky::ScreenShade Shade() const;
    /// The strips for a screen of `width` x `height` pixels at `shade`.
    void BuildStrips(int width, int height, const sky::ScreenShade& shade);
    /// The darkening's alpha at a pixel of the screen the strips are built for.
    float Darkening(float x, float y) const;
    /// How far the piece [left, right] x [low, high] strays from the darkening along its rows.
    float PieceError(float left, float right, float low, float high) const;
    /// Adds the piece, halved as often as its colours need.
    void AddSpan(float left, float right, float low, float high);

    std::vector<sky::Vector2> _points;
    std::vector<sky::Color> _colors;
    std::vector<uint16_t> _triangles;
    int _builtWidth = 0;
    int _builtHeight = 0;
    sky::ScreenShade _builtShade;
};

}  // namespace skystack
