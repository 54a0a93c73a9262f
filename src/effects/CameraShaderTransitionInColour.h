#pragma once

#include "effects/CameraShaderTransition.h"

namespace skystack {

/// A transition that covers the screen in `backgroundColor`, with a choice of fade. Sets
/// "backgroundColour" and "fadeToBackgroundColour" each frame.
class CameraShaderTransitionInColour : public CameraShaderTransition {
  public:
    static void DescribeFields(sky::FieldList<CameraShaderTransitionInColour>& fields);

    sky::Color backgroundColor = sky::Color::Hex(0x26233A);
    /// 0: a hard edge; 1: the covered part fades in from transparent; 2: the whole screen
    /// fades to the colour with the ratio.
    int fadeToBackgroundColour = 0;

    void UpdateShaderParams() override;
};

}  // namespace skystack
