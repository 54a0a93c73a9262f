#pragma once

#include "effects/CameraShader.h"

namespace skystack {

/// A permanent darkening towards the screen's corners. Sets "_VignettePower" each frame.
class CameraShaderVignette : public CameraShader {
    SKY_TYPE(CameraShaderVignette)
  public:
    /// How dark the far corners get, in percent of black (0..200; the shader caps it at 100).
    float vignettePower = 5.0f;

    void UpdateShaderParams() override;
};

}  // namespace skystack
