/*
 * Runs a pass only when HasUpdate agrees, with the parameters written just before it.
 */
#include "effects/CameraShader.h"

namespace skystack {

SKY_DEFINE_TYPE(CameraShader) { fields.Inherit<sky::CameraPass>(); }

bool CameraShader::BeforePass() {
    if (!HasUpdate()) return false;
    UpdateShaderParams();
    return true;
}

}  // namespace skystack
