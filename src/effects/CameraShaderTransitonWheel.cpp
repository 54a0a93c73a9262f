/*
 * Sends the section count to the shader, after the base call has written the ratio, colour and
 * fade.
 */
#include "effects/CameraShaderTransitonWheel.h"

namespace skystack {

SKY_DEFINE_TYPE(CameraShaderTransitonWheel) {
    fields.Inherit<CameraShaderTransitionInColour>();
    fields.Field("numberOfSections", &CameraShaderTransitonWheel::numberOfSections);
}

void CameraShaderTransitonWheel::UpdateShaderParams() {
    CameraShaderTransitionInColour::UpdateShaderParams();
    SetInt("numberOfSections", numberOfSections);
}

}  // namespace skystack
