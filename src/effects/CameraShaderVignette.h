#pragma once

#include "effects/CameraShader.h"
#include "platform/render/ScreenShade.h"

namespace skystack {

/// A permanent darkening towards the screen's corners; the centre is left untouched. Over a
/// picture p it gives p * (1 - vignettePower / 100 * smoothstep(0.45, 1.15, r)), r being the
/// distance from the centre in screen widths (a sky::ScreenShade). As the frame's first pass it
/// is folded into the drawing before it, for no fill of its own. Elsewhere it covers the
/// darkened part only, in pieces of black whose alpha follows the darkening.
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
};

}  // namespace skystack
