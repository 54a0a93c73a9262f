/*
 * Turns vignettePower into one ScreenShade that serves both ways of drawing, folded into earlier
 * drawing or painted over the picture, so the two darken by the same amount.
 */
#include "effects/CameraShaderVignette.h"

#include "platform/render/Painter.h"
#include "platform/render/Screen.h"

namespace skystack {

SKY_DEFINE_TYPE(CameraShaderVignette) {
    fields.Inherit<CameraShader>();
    fields.Field("vignettePower", &CameraShaderVignette::vignettePower).Range(0.0, 200.0);
}

sky::ScreenShade CameraShaderVignette::Shade() const {
    sky::ScreenShade shade;
    // The default 5 gives 0.05; from 100 upwards the amount stays 1.
    shade.amount = sky::Mathf::Clamp01(vignettePower * 0.01f);
    return shade;
}

bool CameraShaderVignette::DescribeShade(sky::ScreenShade& shade) const {
    shade = Shade();
    return true;
}

bool CameraShaderVignette::PaintOverPicture(sky::Painter& screen) {
    screen.CoverWithShade(Shade(), {static_cast<float>(sky::Screen::width()),
                                    static_cast<float>(sky::Screen::height())});
    return true;
}

}  // namespace skystack
