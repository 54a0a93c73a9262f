#pragma once

namespace skystack {

/// Which held input may drop blocks. A press counts from the pass that sees it begin until it
/// is released; one that the UI took (it began on a button or panel) or one already held when
/// the dropper began listening never drops, however long it is held.
class DropPress {
  public:
    /// The drop input of one frame: the Space key and the primary pointer.
    struct Sample {
        bool keyHeld = false;
        bool keyPressed = false;  // began in this frame
        bool pointerHeld = false;
        bool pointerPressed = false;  // began in this frame
        bool pointerTakenByUI = false;
    };

    /// This frame's input as the engine took it.
    static Sample Read();

    /// Takes one pass's input; true while a press that counts is held.
    bool Held(const Sample& input);
    /// Listening (re)starts: the presses held now will not count.
    void Forget();

  private:
    bool _keyCounts = false;
    bool _pointerCounts = false;
};

}  // namespace skystack
