#pragma once

#include "platform/core/Component.h"
#include "platform/render/Geometry.h"

namespace sky {

/// Narrows its UI element to a centred column at most `maxAspect` (width over height) wide, at
/// the element's full height: on a landscape screen the UI inside stays a portrait column
/// over the play area while whatever lies outside it fills the sides.
class ColumnFitter : public Component {
    SKY_TYPE(ColumnFitter)
  public:
    /// Width over height; 9:16 by default. Values <= 0 leave the element as it is.
    float maxAspect = 9.0f / 16.0f;

    /// `rect` narrowed to the column, centred on it.
    Rect Narrow(const Rect& rect) const;
};

}  // namespace sky
