#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/input/InputSource.h"

struct SDL_Window;
union SDL_Event;

namespace sky {

/// Input from SDL events. The application pumps SDL's event queue and hands every event to
/// HandleEvent; the input module collects them at the start of the next frame. Converts
/// window coordinates to drawable pixels with the origin at the bottom-left, gives fingers
/// small ids, and lets everything go when the window loses focus.
class SdlInputSource : public InputSource {
public:
    /// `window` is the game's window (not owned); it must outlive the source.
    explicit SdlInputSource(SDL_Window* window) : _window(window) {}

    /// Takes one SDL event; events that are not input are ignored.
    void HandleEvent(const SDL_Event& event);
    void Poll(uint64_t frame, std::vector<InputEvent>& events) override;

private:
    Vector2 WindowToScreen(float x, float y) const;
    Vector2 NormalizedToScreen(float x, float y) const;
    int FingerIdFor(int64_t touchId, int64_t fingerId);
    void ForgetFinger(int64_t touchId, int64_t fingerId);

    SDL_Window* _window = nullptr;
    std::vector<InputEvent> _pending;
    std::map<std::pair<int64_t, int64_t>, int> _fingerIds;
};

}  // namespace sky
