#include "effects/CameraShaderTransitonWheel.h"

namespace skystack {

SKY_DEFINE_TYPE(CameraShaderTransitonWheel) {
    fields.Inherit<CameraShaderTransition>();
    fields.Field("numberOfSections", &CameraShaderTransitonWheel::numberOfSections);
    fields.Field("backgroundColor", &CameraShaderTransitonWheel::backgroundColor);
    fields.Field("fadeToBackgroundColour", &CameraShaderTransitonWheel::fadeToBackgroundColour)
        .Range(0, 2);
}

void CameraShaderTransitonWheel::UpdateShaderParams() {
    CameraShaderTransition::UpdateShaderParams();
    SetColor("backgroundColour", backgroundColor);
    SetInt("fadeToBackgroundColour", fadeToBackgroundColour);
    SetInt("numberOfSections", numberOfSections);
}

}  // namespace skystack
