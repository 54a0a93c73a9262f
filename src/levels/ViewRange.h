#pragma once

#include "platform/core/Math.h"

namespace skystack {

/// Whether a point is so far above or below the main camera's view that nothing in play can
/// meet it: hazards there skip writing their pose. Their motion is a function of their own
/// clock, which keeps running, so the first frame back in range puts them exactly where they
/// would have been. False when there is no main camera.
bool FarFromView(const sky::Vector3& point);

/// How far a point is above or below the main camera's view centre, in half view heights; 0
/// when there is no main camera.
float HalfHeightsFromView(const sky::Vector3& point);

}  // namespace skystack
