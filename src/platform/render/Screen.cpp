/*
 * Keeps the screen's size and density as one state per engine, which the getters read and the
 * setters correct before storing, so a size is at least 1 and dpi and pixelsPerPoint stay above 0.
 */
#include "platform/render/Screen.h"

#include <algorithm>

#include "platform/core/EngineLocal.h"

namespace sky {

namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    float reportedDpi = 0.0f;
    float pixelsPerPoint = 1.0f;
};

// Fetches the state anew on each call, so the reference belongs to the engine current at that
// moment and should not be kept.
ScreenState& State() {
    static EngineLocal<ScreenState> state;
    return state.Get();
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
float Screen::reportedDpi() { return State().reportedDpi; }
float Screen::pixelsPerPoint() { return State().pixelsPerPoint; }

void Screen::SetSize(int widthPx, int heightPx) {
    State().width = std::max(1, widthPx);
    State().height = std::max(1, heightPx);
}

void Screen::SetDpi(float dotsPerInch) {
    // An unknown density is stored twice: SetDpi(0) gives dpi 96 but reportedDpi 0, which tells it
    // apart from a display that really reports 96.
    State().dpi = dotsPerInch > 0.0f ? dotsPerInch : kDefaultDpi;
    State().reportedDpi = dotsPerInch > 0.0f ? dotsPerInch : 0.0f;
}

void Screen::SetPixelsPerPoint(float scale) {
    State().pixelsPerPoint = scale > 0.0f ? scale : 1.0f;
}

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace sky
