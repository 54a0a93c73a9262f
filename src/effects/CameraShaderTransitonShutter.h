#pragma once

#include "effects/CameraShaderTransition.h"

namespace skystack {

/// A transition that closes over the screen from its top and bottom edges in
/// `backgroundColor`. Sets "backgroundColour" and "fadeToBackgroundColour" each frame.
class CameraShaderTransitonShutter : public CameraShaderTransition {
    SKY_TYPE(CameraShaderTransitonShutter)
  public:
    sky::Color backgroundColor = sky::Color::Hex(0x26233A);
    /// 0: a hard edge; 1: the covered part fades in from transparent; 2: the whole screen
    /// fades to the colour with the ratio.
    int fadeToBackgroundColour = 0;

    void UpdateShaderParams() override;
};

}  // namespace skystack
