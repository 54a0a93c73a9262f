#pragma once

#include <string>

namespace skystack {

/// A time in seconds as the HUD and menus show it: exactly two decimals, a point, then "s"
/// (7.5 reads "7.50s"). Independent of the process locale.
std::string FormatSeconds(float seconds);

}  // namespace skystack
