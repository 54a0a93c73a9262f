/*
 * Registers the type with its inherited fields; the base class writes the parameters.
 */
#include "effects/CameraShaderTransitonShutter.h"

namespace skystack {

SKY_DEFINE_TYPE(CameraShaderTransitonShutter) { fields.Inherit<CameraShaderTransitionInColour>(); }

}  // namespace skystack
