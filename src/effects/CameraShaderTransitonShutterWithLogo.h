#pragma once

#include "effects/CameraShaderTransitonShutter.h"
#include "platform/render/SpriteRenderer.h"

namespace skystack {

/// A shutter with a logo over it whose colour follows the coverage, from `_colorStart` when
/// clear to `_colorEnd` when covered. Draw the logo with the transition's own camera and set
/// that camera's passesUnderObjects, so the logo shows over the shutter.
class CameraShaderTransitonShutterWithLogo : public CameraShaderTransitonShutter {
    SKY_TYPE(CameraShaderTransitonShutterWithLogo)
  public:
    void UpdateShaderParams() override;

  private:
    sky::Ref<sky::SpriteRenderer> _logo;
    sky::Color _colorStart = sky::Color{1.0f, 1.0f, 1.0f, 0.0f};
    sky::Color _colorEnd = sky::Color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace skystack
