#include "platform/input/Input.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"

namespace sky {

const InputFrame& Input::frame() {
    static const InputFrame kNothing;
    Engine* engine = Engine::CurrentOrNull();
    InputModule* module = engine != nullptr ? engine->GetModule<InputModule>() : nullptr;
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
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<size_t>(index)];
}

}  // namespace sky
