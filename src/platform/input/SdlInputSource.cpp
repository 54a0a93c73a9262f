#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <optional>
#include <set>

namespace sky {

namespace {
std::optional<Key> KeyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back button
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return std::nullopt;
    }
}

/// SDL button numbers to ours: left 0, right 1, middle 2.
std::optional<int> ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return std::nullopt;
    }
}
}  // namespace

Vector2 SdlInputSource::WindowToScreen(float x, float y) const {
    int windowW = 0;
    int windowH = 0;
    int pixelW = 0;
    int pixelH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(_window, &pixelW, &pixelH);
    if (windowW <= 0 || windowH <= 0) return {x, y};
    const float sx = static_cast<float>(pixelW) / static_cast<float>(windowW);
    const float sy = static_cast<float>(pixelH) / static_cast<float>(windowH);
    return {x * sx, static_cast<float>(pixelH) - y * sy};
}

Vector2 SdlInputSource::NormalizedToScreen(float x, float y) const {
    int pixelW = 0;
    int pixelH = 0;
    SDL_GL_GetDrawableSize(_window, &pixelW, &pixelH);
    return {x * static_cast<float>(pixelW), (1.0f - y) * static_cast<float>(pixelH)};
}

int SdlInputSource::FingerIdFor(int64_t touchId, int64_t fingerId) {
    const auto key = std::make_pair(touchId, fingerId);
    if (const auto it = _fingerIds.find(key); it != _fingerIds.end()) return it->second;
    std::set<int> used;
    for (const auto& [k, taken] : _fingerIds) used.insert(taken);
    int id = 0;
    while (used.contains(id)) ++id;
    _fingerIds[key] = id;
    return id;
}

void SdlInputSource::ForgetFinger(int64_t touchId, int64_t fingerId) {
    _fingerIds.erase(std::make_pair(touchId, fingerId));
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) return;
            const std::optional<Key> key = KeyFromSdl(event.key.keysym.sym);
            if (!key) return;
            _pending.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key)
                                                         : InputEvent::KeyUp(*key));
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers drive the pointer
            _pending.push_back(InputEvent::PointerMove(WindowToScreen(
                static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const std::optional<int> button = ButtonFromSdl(event.button.button);
            if (!button) return;
            _pending.push_back(InputEvent::PointerMove(WindowToScreen(
                static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
            _pending.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::ButtonDown(*button)
                                                                 : InputEvent::ButtonUp(*button));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            const int id = FingerIdFor(f.touchId, f.fingerId);
            const Vector2 position = NormalizedToScreen(f.x, f.y);
            if (event.type == SDL_FINGERDOWN) {
                _pending.push_back(InputEvent::TouchDown(id, position));
            } else if (event.type == SDL_FINGERMOTION) {
                _pending.push_back(InputEvent::TouchMove(id, position));
            } else {
                _pending.push_back(InputEvent::TouchUp(id, position));
                ForgetFinger(f.touchId, f.fingerId);
            }
            return;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                _pending.push_back(InputEvent::ReleaseAll());
                _fingerIds.clear();
            }
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            _pending.push_back(InputEvent::ReleaseAll());
            _fingerIds.clear();
            return;
        default: return;
    }
}

void SdlInputSource::Poll(uint64_t /*frame*/, std::vector<InputEvent>& events) {
    events.insert(events.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

}  // namespace sky
