/*
 * Chooses a camera's orthographic size from the screen's pixel shape and detects when that size
 * has to be worked out again.
 */
#include "flow/ViewWidth.h"

#include <cstdint>

#include "platform/render/Screen.h"

namespace skystack::ViewWidth {

float OrthographicSize(int widthPx, int heightPx) {
    // Guards the division below against a zero width.
    if (widthPx <= 0 || heightPx <= 0) return kHalfWidth;
    // Compared in whole pixels, so an exact 9:16 screen takes the width rule without rounding.
    const bool widerThanColumn =
        static_cast<int64_t>(widthPx) * 16 > static_cast<int64_t>(heightPx) * 9;
    if (widerThanColumn) return kHalfHeight;
    // A 1080 by 2400 screen gives 2400 / 1080 * 5.4 = 12, while 1920 by 1080 has already returned
    // 9.6 above.
    return static_cast<float>(heightPx) / static_cast<float>(widthPx) * kHalfWidth;
}

float OrthographicSize() { return OrthographicSize(sky::Screen::width(), sky::Screen::height()); }

bool Fit::ScreenChanged() {
    const int width = sky::Screen::width();
    const int height = sky::Screen::height();
    // Both fields start at 0, so the first real screen size counts as a change.
    if (width == _width && height == _height) return false;
    _width = width;
    _height = height;
    return true;
}

}  // namespace skystack::ViewWidth
