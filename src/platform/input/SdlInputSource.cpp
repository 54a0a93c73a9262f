/*
 * Translates SDL events as they arrive and queues the results until Poll hands them over in the
 * same order. Positions are converted on arrival, with the screen size and scale of that moment.
 * Fingers get an id the first time they are seen and give it back when they lift. Losing focus,
 * being hidden or going to the background queues a general release and forgets the ids.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <optional>
#include <set>

#include "platform/app/Application.h"
#include "platform/input/InputModule.h"
#include "platform/render/Screen.h"

namespace sky {

namespace {
std::optional<Key> KeyFromSdl(SDL_Keycode code) {
    // The three ranges rely on both SDL's codes and our enum being consecutive: SDLK_c is 2 past
    // SDLK_a, so it becomes Key::A + 2, which is Key::C. Reordering the enum inside a range would
    // break this.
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
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        // The keypad's Enter becomes the same key as Return, so readers of the events can't tell
        // the two apart.
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // the phone's back button
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return std::nullopt;
    }
}

/// Window points (y down from the top) to screen pixels (y up from the bottom).
Vector2 PointToScreen(Sint32 x, Sint32 y) {
    // Event positions come in window points while the height is in pixels, so y is scaled before
    // it is flipped: at 2 pixels per point and a height of 1000, point (10, 20) becomes (20, 960).
    const float scale = Screen::pixelsPerPoint();
    return {static_cast<float>(x) * scale,
            static_cast<float>(Screen::height()) - static_cast<float>(y) * scale};
}

/// SDL's 0..1 finger coordinates (y down) to screen pixels.
Vector2 NormalizedToScreen(float x, float y) {
    // On a 1000 by 500 screen, (0.25, 0.2) becomes (250, 400).
    return {x * static_cast<float>(Screen::width()),
            (1.0f - y) * static_cast<float>(Screen::height())};
}

/// SDL button numbers to ours: left 0, right 1, middle 2.
std::optional<int> ButtonFromSdl(Uint8 button) {
    // SDL counts middle as 2 and right as 3, so subtracting one would swap them. Other buttons
    // give none, and the caller drops their events.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}
}  // namespace

SdlInputSource::SdlInputSource(Application& application) : _application(application) {
    _application.AddEventSink(*this);
}

SdlInputSource::~SdlInputSource() { _application.RemoveEventSink(*this); }

std::unique_ptr<InputModule> SdlInputSource::MakeModule(AppContext& context) {
    // The module takes ownership of the source, so the source stops listening when the module
    // destroys it.
    return std::make_unique<InputModule>(std::make_unique<SdlInputSource>(context.application));
}

// Finger ids are told apart per touch device, hence the pair as key. A new finger gets the
// smallest free id: with 0 and 2 taken it gets 1, and the ids stay small however many touches come
// and go.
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

// The release is queued ahead of the loss, so whoever handles FocusLost in order has already seen
// everything let go. With the ids cleared, a finger that is still down gets one afresh at its next
// event.
void SdlInputSource::LetGo() {
    _pending.push_back(InputEvent::ReleaseAll());
    _pending.push_back(InputEvent::FocusLost());
    _fingerIds.clear();
}

void SdlInputSource::OnSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system repeats key downs while a key is held; dropping them leaves one KeyDown
            // per real press.
            if (event.key.repeat != 0) return;
            const std::optional<Key> key = KeyFromSdl(event.key.keysym.sym);
            if (!key) return;
            _pending.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key)
                                                         : InputEvent::KeyUp(*key));
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers drive the pointer
            _pending.push_back(
                InputEvent::PointerMove(PointToScreen(event.motion.x, event.motion.y)));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Without this a touch would press the button twice over, once as a finger and once as
            // a mouse.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const std::optional<int> button = ButtonFromSdl(event.button.button);
            if (!button) return;
            // The move goes first so that the press or release happens where the click was, even
            // if no motion event led there.
            _pending.push_back(
                InputEvent::PointerMove(PointToScreen(event.button.x, event.button.y)));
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
                // The id is free once the lift is queued, so a finger touching before the next
                // Poll may reuse it. One batch can then hold TouchUp 0 followed by TouchDown 0,
                // and the order of the queue must be kept.
                _fingerIds.erase(std::make_pair(f.touchId, f.fingerId));
            }
            return;
        }
        case SDL_WINDOWEVENT:
            // A hidden or minimised window (a browser tab put away) may keep its focus.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // Putting a window away can raise more than one of these events, and each queues
                // its own release and loss.
                LetGo();
            }
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            LetGo();
            return;
        default:
            return;
    }
}

// The frame number doesn't matter for live input: events belong to whichever frame polls them
// first.
void SdlInputSource::Poll(uint64_t /*frame*/, std::vector<InputEvent>& events) {
    events.insert(events.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

}  // namespace sky
