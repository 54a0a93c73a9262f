#include "effects/CameraShaderTransitonShutter.h"

namespace skystack {

SKY_DEFINE_TYPE(CameraShaderTransitonShutter) {
    fields.Inherit<CameraShaderTransition>();
    fields.Field("backgroundColor", &CameraShaderTransitonShutter::backgroundColor);
    fields.Field("fadeToBackgroundColour", &CameraShaderTransitonShutter::fadeToBackgroundColour)
        .Range(0, 2);
}

void CameraShaderTransitonShutter::UpdateShaderParams() {
    CameraShaderTransition::UpdateShaderParams();
    SetColor("backgroundColour", backgroundColor);
    SetInt("fadeToBackgroundColour", fadeToBackgroundColour);
}

}  // namespace skystack
