/*
 * Caps a rectangle's width at maxAspect times its height and takes the excess off both sides
 * equally.
 */
#include "platform/ui/ColumnFitter.h"

#include <algorithm>

namespace sky {

SKY_DEFINE_TYPE(ColumnFitter) { fields.Field("maxAspect", &ColumnFitter::maxAspect); }

Rect ColumnFitter::Narrow(const Rect& rect) const {
    // The negated test also catches NaN.
    if (!(maxAspect > 0.0f)) return rect;
    const float width = std::min(rect.width, rect.height * maxAspect);
    return {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
}

}  // namespace sky
