#pragma once

#include <optional>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputFrame.h"

namespace sky {

/// Keeps what is held across frames and turns each frame's events into its InputFrame.
/// The first finger that touches while the primary button is free also drives the primary
/// pointer: its touch presses button 0, its moves move the pointer, its release lets go.
class InputTracker {
  public:
    /// Starts a frame: clears the per-frame flags and retires fingers that ended last frame.
    void BeginFrame();
    /// Applies one event of the current frame.
    void Apply(const InputEvent& event);
    /// The current frame as applied so far.
    const InputFrame& frame();

  private:
    struct Finger {
        int id = 0;
        Vector2 position{};
        bool began = false;
        bool moved = false;
        bool ended = false;
        bool canceled = false;
        // Touched and lifted in one frame: Began in this frame, Ended/Canceled in the next.
        std::optional<TouchPhase> endNextFrame;
    };

    void PressKey(Key key);
    void ReleaseKey(Key key);
    void PressButton(int button);
    void ReleaseButton(int button);
    void TouchDown(int id, Vector2 position);
    void TouchMove(int id, Vector2 position);
    void TouchEnd(int id, Vector2 position, bool canceled);
    void ReleaseAll();
    Finger* FindFinger(int id);

    InputFrame _frame;
    std::bitset<kKeyCount> _keysPressed;
    std::bitset<kMouseButtonCount> _buttonsPressed;
    std::vector<Finger> _fingers;
    std::optional<int> _pointerFinger;
    bool _dirty = true;
};

}  // namespace sky
