#pragma once

#include "effects/CameraShaderTransitionInColour.h"

namespace skystack {

/// A transition that covers the screen as a wheel of `numberOfSections` equal sections, each
/// filling clockwise. Sets "numberOfSections" each frame too.
class CameraShaderTransitonWheel : public CameraShaderTransitionInColour {
    SKY_TYPE(CameraShaderTransitonWheel)
  public:
    int numberOfSections = 8;

    void UpdateShaderParams() override;
};

}  // namespace skystack
