#pragma once

#include <string>

namespace sky {

/// Which clock a wall-clock text reads.
enum class ClockZone { Utc, Local };

/// The time now written with strftime's `format` (at most 31 characters of text), in UTC or
/// the machine's local time.
std::string FormatWallClock(const char* format, ClockZone zone);

}  // namespace sky
