/*
 * Translates keys to their recorded names and back through one table indexed by the enum value, so
 * both directions share the same spelling.
 */
#include "platform/input/Key.h"

#include <array>

namespace sky {

namespace {
// Names must stand in the order of the Key enum. A surplus name fails to compile, but a swapped
// pair would compile and quietly change what recordings mean.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    // clang-format off
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    // clang-format on
};
}  // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<size_t>(key);
    // Key::Count and values beyond it give "?", which KeyFromName maps to none.
    return index < kKeyCount ? kNames[index] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyCount; ++i) {
        if (kNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace sky
