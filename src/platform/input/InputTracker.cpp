/*
 * Folds a stream of input events into the snapshot of one frame. BeginFrame must come first in
 * each frame to clear what lasts a single frame; Apply then takes the events in order, and frame()
 * hands out the result. What is still down is kept across frames in _keysPressed, _buttonsPressed
 * and _fingers, while down and up bits go straight into _frame. frame() derives the held bits and
 * the touch list only when _dirty is set. One finger at a time also acts as the mouse, through
 * _pointerFinger and button 0.
 */
#include "platform/input/InputTracker.h"

#include <algorithm>

namespace sky {

void InputTracker::BeginFrame() {
    // Fingers that ended have been visible for one frame and go now. This must precede the loop,
    // which marks delayed ends that the coming frame has yet to show.
    std::erase_if(_fingers, [](const Finger& f) { return f.ended || f.canceled; });
    for (Finger& f : _fingers) {
        f.began = false;
        f.moved = false;
        if (f.endNextFrame) {
            f.ended = *f.endNextFrame == TouchPhase::Ended;
            f.canceled = *f.endNextFrame == TouchPhase::Canceled;
            f.endNextFrame.reset();
        }
    }
    _frame.keysDown.reset();
    _frame.keysUp.reset();
    _frame.buttonsDown.reset();
    _frame.buttonsUp.reset();
    _frame.focusLost = false;
    _dirty = true;
}

void InputTracker::Apply(const InputEvent& event) {
    using Type = InputEvent::Type;
    _dirty = true;
    switch (event.type) {
        case Type::KeyDown:
            PressKey(event.key);
            break;
        case Type::KeyUp:
            ReleaseKey(event.key);
            break;
        case Type::ButtonDown:
            PressButton(event.button);
            break;
        case Type::ButtonUp:
            ReleaseButton(event.button);
            break;
        case Type::PointerMove:
            _frame.pointer = event.position;
            break;
        case Type::TouchDown:
            TouchDown(event.fingerId, event.position);
            break;
        case Type::TouchMove:
            TouchMove(event.fingerId, event.position);
            break;
        case Type::TouchUp:
            TouchEnd(event.fingerId, event.position, false);
            break;
        case Type::TouchCancel:
            TouchEnd(event.fingerId, {}, true);
            break;
        case Type::ReleaseAll:
            ReleaseAll();
            break;
        case Type::FocusLost:
            _frame.focusLost = true;
            break;
    }
}

const InputFrame& InputTracker::frame() {
    if (!_dirty) return _frame;
    // Adding the down bits keeps a quick tap visible: Space pressed and released in one frame is
    // no longer in _keysPressed, yet counts as held until the next BeginFrame.
    _frame.keysHeld = _keysPressed | _frame.keysDown;
    _frame.buttonsHeld = _buttonsPressed | _frame.buttonsDown;
    _frame.touches.clear();
    for (const Finger& f : _fingers) {
        TouchPhase phase = TouchPhase::Stationary;
        // A finger reports one phase per frame, so the order decides: one that moved and then
        // lifted is Ended, one that landed and then moved is Began.
        if (f.began) {
            phase = TouchPhase::Began;
        } else if (f.ended) {
            phase = TouchPhase::Ended;
        } else if (f.canceled) {
            phase = TouchPhase::Canceled;
        } else if (f.moved) {
            phase = TouchPhase::Moved;
        }
        _frame.touches.push_back({f.id, phase, f.position});
    }
    _dirty = false;
    return _frame;
}

void InputTracker::PressKey(Key key) {
    const auto i = static_cast<size_t>(key);
    if (i >= kKeyCount || _keysPressed[i]) return;  // key repeat, or a key the tracker lacks
    _keysPressed[i] = true;
    _frame.keysDown[i] = true;
}

void InputTracker::ReleaseKey(Key key) {
    const auto i = static_cast<size_t>(key);
    // A release without a known press is dropped, so it sets no up bit.
    if (i >= kKeyCount || !_keysPressed[i]) return;
    _keysPressed[i] = false;
    _frame.keysUp[i] = true;
}

void InputTracker::PressButton(int button) {
    if (button < 0 || button >= kMouseButtonCount) return;
    const auto i = static_cast<size_t>(button);
    if (_buttonsPressed[i]) return;
    _buttonsPressed[i] = true;
    _frame.buttonsDown[i] = true;
}

void InputTracker::ReleaseButton(int button) {
    if (button < 0 || button >= kMouseButtonCount) return;
    const auto i = static_cast<size_t>(button);
    if (!_buttonsPressed[i]) return;
    _buttonsPressed[i] = false;
    _frame.buttonsUp[i] = true;
}

InputTracker::Finger* InputTracker::FindFinger(int id) {
    for (Finger& f : _fingers) {
        if (f.id == id) return &f;
    }
    return nullptr;
}

void InputTracker::TouchDown(int id, Vector2 position) {
    Finger* finger = FindFinger(id);
    if (finger == nullptr) finger = &_fingers.emplace_back();
    // A finger already known lost its release somewhere; it starts again.
    *finger = Finger{};
    finger->id = id;
    finger->position = position;
    finger->began = true;
    // A finger becomes the pointer only if no other finger is and button 0 is up. When that finger
    // lifts, one already down does not inherit the role; it takes a new touch-down.
    if (!_pointerFinger && !_buttonsPressed[0]) {
        _pointerFinger = id;
        _frame.pointer = position;
        PressButton(0);
    }
}

void InputTracker::TouchMove(int id, Vector2 position) {
    Finger* finger = FindFinger(id);
    if (finger == nullptr) {
        TouchDown(id, position);  // its touch-down never reached us
        return;
    }
    if (finger->ended || finger->canceled || finger->endNextFrame) return;
    if (finger->position != position) {
        finger->position = position;
        finger->moved = true;
    }
    if (_pointerFinger == id) _frame.pointer = position;
}

void InputTracker::TouchEnd(int id, Vector2 position, bool canceled) {
    Finger* finger = FindFinger(id);
    if (finger == nullptr || finger->ended || finger->canceled || finger->endNextFrame) return;
    // A cancel arrives with a default position, so the last known one is kept.
    if (!canceled) finger->position = position;
    const TouchPhase end = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    // Began and Ended cannot share a frame. A tap that starts and ends in frame 5 shows Began in 5
    // and Ended in 6, and is erased at the start of 7.
    if (finger->began) {
        finger->endNextFrame = end;
    } else {
        finger->ended = !canceled;
        finger->canceled = canceled;
    }
    if (_pointerFinger == id) {
        if (!canceled) _frame.pointer = position;
        _pointerFinger.reset();
        // The button is released at once even when the finger's end is delayed, as its down and up
        // bits can both be set in one frame.
        ReleaseButton(0);
    }
}

// Going through the release methods sets the up bits, as ordinary releases do. Buttons go before
// fingers, so TouchEnd finds button 0 already up and has only the finger to cancel.
void InputTracker::ReleaseAll() {
    for (size_t i = 0; i < kKeyCount; ++i) {
        if (_keysPressed[i]) ReleaseKey(static_cast<Key>(i));
    }
    for (int b = 0; b < kMouseButtonCount; ++b) ReleaseButton(b);
    std::vector<int> ids;
    for (const Finger& f : _fingers) ids.push_back(f.id);
    for (int id : ids) TouchEnd(id, {}, true);
}

}  // namespace sky
