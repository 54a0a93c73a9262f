/*
 * Answers the static input queries by finding the running engine's InputModule on each call and
 * reading the snapshot it holds. Key and button queries share two range-checked bit tests, so an
 * index out of range reads as not pressed. Touch-screen detection asks the platform instead of the
 * snapshot.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <cassert>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"

namespace sky {

// The reference is to the module's own frame, which later frames overwrite, so copy what must
// outlast the current one.
const InputFrame& Input::frame() {
    static const InputFrame kNothing;
    InputModule* module = Engine::CurrentModule<InputModule>();
    return module != nullptr ? module->frame() : kNothing;
}

namespace {
bool KeyBit(const std::bitset<kKeyCount>& bits, Key key) {
    const auto i = static_cast<size_t>(key);
    return i < kKeyCount && bits[i];
}
bool ButtonBit(const std::bitset<kMouseButtonCount>& bits, int button) {
    return button >= 0 && button < kMouseButtonCount && bits[static_cast<size_t>(button)];
}
}  // namespace

bool Input::GetKey(Key key) { return KeyBit(frame().keysHeld, key); }
bool Input::GetKeyDown(Key key) { return KeyBit(frame().keysDown, key); }
bool Input::GetKeyUp(Key key) { return KeyBit(frame().keysUp, key); }
bool Input::GetMouseButton(int button) { return ButtonBit(frame().buttonsHeld, button); }
bool Input::GetMouseButtonDown(int button) { return ButtonBit(frame().buttonsDown, button); }
bool Input::GetMouseButtonUp(int button) { return ButtonBit(frame().buttonsUp, button); }
Vector2 Input::mousePosition() { return frame().pointer; }
int Input::touchCount() { return static_cast<int>(frame().touches.size()); }

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = frame().touches;
    assert(index >= 0 && index < static_cast<int>(touches.size()) && "touch index out of range");
    // Where asserts are compiled out, a bad index gives a default Touch, which looks like finger 0
    // in phase Began, so callers must check touchCount() first.
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<size_t>(index)];
}

bool Input::hasTouchScreen() {
#ifdef __EMSCRIPTEN__
    // SDL learns of a touch screen only from its first touch in the page.
    return EM_ASM_INT({ return navigator.maxTouchPoints > 0 || 'ontouchstart' in window; }) != 0;
#else
    return SDL_WasInit(SDL_INIT_EVENTS) != 0 && SDL_GetNumTouchDevices() > 0;
#endif
}

}  // namespace sky
