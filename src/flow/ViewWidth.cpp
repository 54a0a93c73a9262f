#include "flow/ViewWidth.h"

#include "platform/render/Screen.h"

namespace skystack::ViewWidth {

float OrthographicSize() {
    const float width = static_cast<float>(sky::Screen::width());
    const float height = static_cast<float>(sky::Screen::height());
    return width > 0.0f ? height / width * kHalfWidth : kHalfWidth;
}

}  // namespace skystack::ViewWidth
