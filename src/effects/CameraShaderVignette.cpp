#include "effects/CameraShaderVignette.h"

namespace skystack {

SKY_DEFINE_TYPE(CameraShaderVignette) {
    fields.Inherit<CameraShader>();
    fields.Field("vignettePower", &CameraShaderVignette::vignettePower);
}

void CameraShaderVignette::UpdateShaderParams() { SetFloat("_VignettePower", vignettePower); }

}  // namespace skystack
