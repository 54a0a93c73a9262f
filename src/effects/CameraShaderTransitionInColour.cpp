/*
 * Adds the colour and the fade choice to the shader parameters; the base call comes along because
 * it is what writes "ratio".
 */
#include "effects/CameraShaderTransitionInColour.h"

namespace skystack {

void CameraShaderTransitionInColour::DescribeFields(
    sky::FieldList<CameraShaderTransitionInColour>& fields) {
    fields.Inherit<CameraShaderTransition>();
    fields.Field("backgroundColor", &CameraShaderTransitionInColour::backgroundColor);
    fields.Field("fadeToBackgroundColour", &CameraShaderTransitionInColour::fadeToBackgroundColour)
        .Range(0, 2);
}

void CameraShaderTransitionInColour::UpdateShaderParams() {
    CameraShaderTransition::UpdateShaderParams();
    // Parameters are found by name, and this one is spelled differently from its field.
    SetColor("backgroundColour", backgroundColor);
    SetInt("fadeToBackgroundColour", fadeToBackgroundColour);
}

}  // namespace skystack
