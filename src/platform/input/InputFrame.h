#pragma once

#include <bitset>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace sky {

/// How a finger changed in this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger of the frame.
struct Touch {
    /// Stable while the finger is down (the SDL source gives each new finger the lowest free id).
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    /// Screen pixels, origin bottom-left.
    Vector2 position{};
};

/// The mouse buttons the input tracks: 0 primary, 1 secondary, 2 middle.
inline constexpr int kMouseButtonCount = 3;

/// Everything the input devices did, as seen by one frame. A key or button pressed during the
/// frame counts as held in that frame even if it was released again before the frame began.
struct InputFrame {
    std::bitset<kKeyCount> keysHeld;
    std::bitset<kKeyCount> keysDown;  ///< pressed during this frame
    std::bitset<kKeyCount> keysUp;    ///< released during this frame
    std::bitset<kMouseButtonCount> buttonsHeld;
    std::bitset<kMouseButtonCount> buttonsDown;
    std::bitset<kMouseButtonCount> buttonsUp;
    /// The primary pointer (the mouse, or the finger that drives it), screen pixels.
    Vector2 pointer{};
    /// The frame's fingers in the order they touched down.
    std::vector<Touch> touches;
    /// The window lost the focus or the app went to the background since the last frame.
    bool focusLost = false;
};

}  // namespace sky
