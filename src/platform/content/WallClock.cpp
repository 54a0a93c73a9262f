/*
 * Reads the system clock once and formats it as UTC or local time.
 */
#include "platform/content/WallClock.h"

#include <ctime>

namespace sky {

std::string FormatWallClock(const char* format, ClockZone zone) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
#if defined(_WIN32)
    // The Windows calls take the result first, the POSIX calls below take the time first.
    if (zone == ClockZone::Utc) {
        gmtime_s(&parts, &now);
    } else {
        localtime_s(&parts, &now);
    }
#else
    if (zone == ClockZone::Utc) {
        gmtime_r(&now, &parts);
    } else {
        localtime_r(&now, &parts);
    }
#endif
    char text[32] = {};
    std::strftime(text, sizeof(text), format, &parts);
    return text;
}

}  // namespace sky
