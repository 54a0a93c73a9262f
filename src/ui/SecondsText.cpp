#include "ui/SecondsText.h"

#include <array>

#include "platform/core/Compat.h"

namespace skystack {

std::string FormatSeconds(float seconds) {
    // Room for any float in fixed notation with two decimals.
    std::array<char, 64> buffer{};
    const auto [end, error] =
        sky::compat::ToCharsFixed(buffer.data(), buffer.data() + buffer.size(), seconds, 2);
    if (error != std::errc{}) return "-";
    return std::string(buffer.data(), end) + "s";
}

}  // namespace skystack
