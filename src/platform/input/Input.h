#pragma once

#include "platform/core/Math.h"
#include "platform/input/InputFrame.h"
#include "platform/input/Key.h"

namespace sky {

/// The input of the current frame, as the running engine's InputModule took it at the start of
/// the frame. Every query reads the same snapshot for the whole frame. With no engine or no
/// input module nothing is pressed and the pointer is at (0, 0).
class Input {
  public:
    /// Held in this frame (also when pressed and released again within it).
    static bool GetKey(Key key);
    /// Pressed during this frame.
    static bool GetKeyDown(Key key);
    /// Released during this frame.
    static bool GetKeyUp(Key key);
    /// Mouse button 0 (primary; a touch drives it too), 1 (secondary) or 2 (middle) held.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// The primary pointer in screen pixels, origin bottom-left, y up.
    static Vector2 mousePosition();
    /// Fingers on the screen this frame (including those that ended in it).
    static int touchCount();
    /// Finger `index` (0 to touchCount() - 1) in touch-down order; a default Touch otherwise.
    static Touch GetTouch(int index);
    /// The window lost the focus or the app went to the background since the last frame
    /// (a phone call, another app, a click elsewhere): time for a game to pause.
    static bool focusLost() { return frame().focusLost; }
    /// The whole snapshot.
    static const InputFrame& frame();
    /// The device has a touch screen (in the browser: the page reports touch points).
    static bool hasTouchScreen();
};

}  // namespace sky
