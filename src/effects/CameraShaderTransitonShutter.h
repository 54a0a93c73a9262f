#pragma once

#include "effects/CameraShaderTransitionInColour.h"

namespace skystack {

/// A transition that closes over the screen from its top and bottom edges in
/// `backgroundColor`.
class CameraShaderTransitonShutter : public CameraShaderTransitionInColour {
    SKY_TYPE(CameraShaderTransitonShutter)
};

}  // namespace skystack
