#pragma once

#include <utility>
#include <vector>

#include "game/HazardTracker.h"

namespace skystack {

/// One killing part as the eye sees it in a frame; the id tells it apart between frames.
using HazardSighting = std::pair<const void*, OrientedBox>;

/// Every enabled killing box within `maxHalfHeights` half view heights of the view's centre,
/// as it stands now. The edge under the view is left out: keeping up with the view keeps
/// clear of it.
std::vector<HazardSighting> SightHazards(float maxHalfHeights);

}  // namespace skystack
