#pragma once

#include <string>

#include "platform/render/TextStyle.h"
#include "platform/ui/UIGraphic.h"

namespace sky {

/// A text on the UI, set inside the element's rectangle.
class UIText : public UIGraphic {
    SKY_TYPE(UIText)
  public:
    using Alignment = TextStyle::Align;

    /// UTF-8.
    std::string text;
    /// Line height in reference units.
    float fontSize = 48.0f;
    Alignment alignment = Alignment::Center;
    bool bold = false;
    /// Breaks lines at spaces to fit the width.
    bool wrap = false;
    /// Sets a line that would be wider than the element at a smaller size, so it always fits
    /// (ignored with wrap).
    bool shrinkToFit = false;

    /// The style to draw with at `pixelsPerUnit` screen pixels per reference unit.
    TextStyle StyleAt(float pixelsPerUnit) const;
    /// The style to draw with inside `element`: StyleAt, shrunk to fit when asked to.
    TextStyle StyleIn(const UIElement& element) const;

    void Draw(Painter& painter, const UIElement& element) const override;
};

}  // namespace sky
