#pragma once

#include "platform/render/CameraPass.h"

namespace skystack {

/// A full-screen shader over its camera's picture whose parameters a subclass writes right
/// before each pass. The pass's own parameter set serves as the material: it is made with the
/// component and lives as long as it does. Without a shader nothing is drawn.
class CameraShader : public sky::CameraPass {
    SKY_TYPE(CameraShader)
  public:
    /// Whether the pass runs this frame.
    virtual bool HasUpdate() { return true; }
    /// Writes the shader's parameters by name; called each frame the pass runs.
    virtual void UpdateShaderParams() {}

    bool BeforePass() final;
};

}  // namespace skystack
