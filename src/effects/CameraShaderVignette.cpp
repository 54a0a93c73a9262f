#include "effects/CameraShaderVignette.h"

namespace skystack {

SKY_DEFINE_TYPE(CameraShaderVignette) {
    fields.Inherit<CameraShader>();
    fields.Field("vignettePower", &CameraShaderVignette::vignettePower).Range(0.0, 200.0);
}

void CameraShaderVignette::UpdateShaderParams() { SetFloat("_VignettePower", vignettePower); }

}  // namespace skystack
