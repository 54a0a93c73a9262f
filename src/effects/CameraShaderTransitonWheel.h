#pragma once

#include "effects/CameraShaderTransition.h"

namespace skystack {

/// A transition that covers the screen as a wheel of `numberOfSections` equal sections, each
/// filling clockwise. Sets "backgroundColour", "fadeToBackgroundColour" and
/// "numberOfSections" each frame.
class CameraShaderTransitonWheel : public CameraShaderTransition {
    SKY_TYPE(CameraShaderTransitonWheel)
  public:
    int numberOfSections = 8;
    sky::Color backgroundColor = sky::Color::Hex(0x26233A);
    /// As the shutter's: 0 hard edge, 1 the covered part fades in, 2 the whole screen fades.
    int fadeToBackgroundColour = 0;

    void UpdateShaderParams() override;
};

}  // namespace skystack
