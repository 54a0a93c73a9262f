/*
 * Keeps scheduled events in a map ordered by frame. The shorthands all go through At, and Poll
 * drains the map from its front. Frame deltas live in a map of their own that polling leaves
 * untouched.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace sky {

ScriptedInput& ScriptedInput::At(uint64_t frame, InputEvent event) {
    _events[frame].push_back(event);
    return *this;
}

ScriptedInput& ScriptedInput::PressKey(uint64_t frame, Key key, uint64_t heldFrames) {
    At(frame, InputEvent::KeyDown(key));
    return At(frame + heldFrames, InputEvent::KeyUp(key));
}

ScriptedInput& ScriptedInput::Click(uint64_t frame, Vector2 position, uint64_t heldFrames,
                                    int button) {
    At(frame, InputEvent::PointerMove(position));
    At(frame, InputEvent::ButtonDown(button));
    return At(frame + heldFrames, InputEvent::ButtonUp(button));
}

ScriptedInput& ScriptedInput::Swipe(uint64_t frame, int fingerId, Vector2 from, Vector2 to,
                                    uint64_t heldFrames) {
    At(frame, InputEvent::TouchDown(fingerId, from));
    for (uint64_t i = 1; i < heldFrames; ++i) {
        // With heldFrames 4 the moves fall at 1/4, 2/4 and 3/4 of the way; the one after the loop
        // lands exactly on `to`, without rounding.
        const float t = static_cast<float>(i) / static_cast<float>(heldFrames);
        At(frame + i, InputEvent::TouchMove(fingerId, from + (to - from) * t));
    }
    // With heldFrames 0 there is no move, and the lift alone carries `to`.
    if (heldFrames > 0) At(frame + heldFrames, InputEvent::TouchMove(fingerId, to));
    return At(frame + heldFrames, InputEvent::TouchUp(fingerId, to));
}

std::optional<float> ScriptedInput::FrameDelta(uint64_t frame) const {
    const auto it = _deltas.find(frame);
    if (it == _deltas.end()) return std::nullopt;
    return it->second;
}

void ScriptedInput::Poll(uint64_t frame, std::vector<InputEvent>& events) {
    // Taking everything up to `frame` picks up late events too, oldest frame first. Extracting the
    // node means an event is handed out once.
    while (!_events.empty() && _events.begin()->first <= frame) {
        auto node = _events.extract(_events.begin());
        events.insert(events.end(), node.mapped().begin(), node.mapped().end());
    }
    _nextFrame = frame + 1;
}

std::optional<uint64_t> ScriptedInput::LastFrame() const {
    std::optional<uint64_t> last;
    if (!_events.empty()) last = _events.rbegin()->first;
    // The fallback 0 covers a script that holds deltas but no events.
    if (!_deltas.empty()) last = std::max(last.value_or(0), _deltas.rbegin()->first);
    return last;
}

}  // namespace sky
