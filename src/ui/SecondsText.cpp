#include "ui/SecondsText.h"

#include <array>
#include <charconv>

namespace skystack {

std::string FormatSeconds(float seconds) {
    // Room for any float in fixed notation with two decimals.
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds,
                                            std::chars_format::fixed, 2);
    if (error != std::errc{}) return "-";
    return std::string(buffer.data(), end) + "s";
}

}  // namespace skystack
