#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace sky {

/// A keyboard key, by the label printed on it (layout-aware: Key::R is the key that types r).
enum class Key {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Backspace, Tab, Delete,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count  // number of keys; not a key
    // clang-format on
};

/// How many keys there are.
inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

/// The key's name as written in input recordings ("Space", "R", "F11", "Alpha1").
std::string_view KeyName(Key key);
/// The key of a name written by KeyName; none for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace sky
