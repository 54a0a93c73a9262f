/*
 * Turns press, slide and lift requests into scripted pointer and button events, with one timer,
 * restarted at each press, that ends taps, spaces presses and gives the phase of the hold repeat.
 */
#include "game/HumanHand.h"

#include <algorithm>
#include <cmath>

#include "platform/input/ScriptedInput.h"
#include "tower/DropTrigger.h"

namespace skystack {

void HumanHand::Advance(float seconds) {
    _sincePress += seconds;
    if (_down && !_hold && _sincePress >= kTapSeconds) Lift();
}

bool HumanHand::CanPress(float gap) const {
    return !_down && _sincePress >= std::max(gap, kMinPressGap);
}

float HumanHand::SecondsToPress(float gap) const {
    // The floor of 1/6 s wins over a smaller gap: 0.06 s after a press, a gap of 0.1 leaves about
    // 0.107 s.
    return std::max(0.0f, std::max(gap, kMinPressGap) - _sincePress);
}

void HumanHand::Press(sky::Vector2 screen, bool hold) {
    if (!CanPress(kMinPressGap)) return;
    _script->Push(sky::InputEvent::PointerMove(screen));
    _script->Push(sky::InputEvent::ButtonDown(0));
    _down = true;
    _hold = hold;
    _sincePress = 0.0f;
    _at = screen;
}

void HumanHand::MoveTo(sky::Vector2 screen) {
    if (!_down || (screen.x == _at.x && screen.y == _at.y)) return;
    _script->Push(sky::InputEvent::PointerMove(screen));
    _at = screen;
}

void HumanHand::Release() {
    if (_down) Lift();
}

void HumanHand::Lift() {
    _script->Push(sky::InputEvent::ButtonUp(0));
    _down = false;
    _hold = false;
}

float HumanHand::SecondsToNextRepeat() const {
    const float interval = DropTrigger::kRepeatInterval;
    // On an exact multiple fmod gives 0, so this returns a whole interval rather than 0.
    return interval - std::fmod(_sincePress, interval);
}

}  // namespace skystack
