#pragma once

#include "platform/core/Math.h"

namespace sky {
class ScriptedInput;
}

namespace skystack {

/// A person's finger on the screen: it presses no more often than a person can tap, a tap
/// lifts by itself after a moment, a hold stays down (and may slide) until it is released.
/// It drives the game through the input a player's presses use.
class HumanHand {
  public:
    /// Shortest time from one press to the next: six taps a second at most.
    static constexpr float kMinPressGap = 1.0f / 6.0f;
    /// How long a tap stays down: shorter than the game's hold repeat, so a tap drops one
    /// block.
    static constexpr float kTapSeconds = 0.06f;

    /// `script` is the run's input and must outlive the hand.
    explicit HumanHand(sky::ScriptedInput& script) : _script(&script) {}

    /// Time passes (game seconds): a tap whose moment is over lifts.
    void Advance(float seconds);
    /// The finger is up and the last press is at least `gap` (never under kMinPressGap) ago.
    bool CanPress(float gap) const;
    /// Seconds until CanPress(gap) holds, as far as the gap goes (a tap lifts well before).
    float SecondsToPress(float gap) const;
    /// Presses at `screen` (pixels); `hold`: stays down until Release.
    void Press(sky::Vector2 screen, bool hold);
    /// Slides a held finger to `screen`.
    void MoveTo(sky::Vector2 screen);
    void Release();

    bool holding() const { return _down && _hold; }
    /// Seconds of holding still to go before the game's hold repeat drops the next block.
    float SecondsToNextRepeat() const;

  private:
    void Lift();

    sky::ScriptedInput* _script = nullptr;
    bool _down = false;
    bool _hold = false;
    float _sincePress = kMinPressGap;
    sky::Vector2 _at{};
};

}  // namespace skystack
