#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace sky {

/// One thing that happened to the input devices between two frames. Positions are screen
/// pixels with the origin at the bottom-left, y up. Sources produce these; InputTracker turns
/// them into the frame's snapshot.
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        ButtonDown,  ///< mouse button `button` (0 primary, 1 secondary, 2 middle) pressed
        ButtonUp,
        PointerMove,  ///< the mouse pointer is now at `position`
        TouchDown,    ///< finger `fingerId` touched at `position`
        TouchMove,
        TouchUp,
        TouchCancel,  ///< the system took finger `fingerId` away (no release)
        ReleaseAll,   ///< focus was lost: every key, button and finger lets go
        FocusLost,    ///< the window lost the focus or the app went to the background
    };

    Type type = Type::KeyDown;
    Key key = Key::Space;
    int button = 0;
    int fingerId = 0;
    Vector2 position{};

    static InputEvent KeyDown(Key k) { return {Type::KeyDown, k}; }
    static InputEvent KeyUp(Key k) { return {Type::KeyUp, k}; }
    static InputEvent ButtonDown(int b = 0) { return {Type::ButtonDown, Key::Space, b}; }
    static InputEvent ButtonUp(int b = 0) { return {Type::ButtonUp, Key::Space, b}; }
    static InputEvent PointerMove(Vector2 p) { return {Type::PointerMove, Key::Space, 0, 0, p}; }
    static InputEvent TouchDown(int id, Vector2 p) {
        return {Type::TouchDown, Key::Space, 0, id, p};
    }
    static InputEvent TouchMove(int id, Vector2 p) {
        return {Type::TouchMove, Key::Space, 0, id, p};
    }
    static InputEvent TouchUp(int id, Vector2 p) { return {Type::TouchUp, Key::Space, 0, id, p}; }
    static InputEvent TouchCancel(int id) { return {Type::TouchCancel, Key::Space, 0, id}; }
    static InputEvent ReleaseAll() { return {Type::ReleaseAll}; }
    static InputEvent FocusLost() { return {Type::FocusLost}; }

    bool operator==(const InputEvent&) const = default;

    /// The event as a compact JSON object with only the members its type uses, e.g.
    /// {"type":"KeyDown","key":"Space"} or {"type":"TouchMove","finger":1,"position":[10,20]}.
    nlohmann::ordered_json ToJson() const;
    /// Reads ToJson's form; none (and `error` set) for anything malformed.
    static std::optional<InputEvent> FromJson(const nlohmann::json& json, std::string& error);
};

}  // namespace sky
