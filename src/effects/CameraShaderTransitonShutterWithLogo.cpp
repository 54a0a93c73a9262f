/*
 * Recolours a sprite along with the coverage as the shader parameters are written, so the colour
 * changes only in frames where the pass runs.
 */
#include "effects/CameraShaderTransitonShutterWithLogo.h"

namespace skystack {

SKY_DEFINE_TYPE(CameraShaderTransitonShutterWithLogo) {
    fields.Inherit<CameraShaderTransitonShutter>();
    fields.Field("_logo", &CameraShaderTransitonShutterWithLogo::_logo);
    fields.Field("_colorStart", &CameraShaderTransitonShutterWithLogo::_colorStart);
    fields.Field("_colorEnd", &CameraShaderTransitonShutterWithLogo::_colorEnd);
}

void CameraShaderTransitonShutterWithLogo::UpdateShaderParams() {
    CameraShaderTransitonShutter::UpdateShaderParams();
    sky::SpriteRenderer* logo = _logo.Get();
    if (logo == nullptr) return;
    // With the default colours only the alpha moves: ratio 0.25 gives white at alpha 0.25.
    logo->color = sky::Color::Lerp(_colorStart, _colorEnd, ratio);
}

}  // namespace skystack
