/*
 * Draws a string in its element's rectangle. StyleAt converts the font size from reference units
 * to pixels, StyleIn lowers it where a single line is too wide, and Draw hands the result to the
 * painter.
 */
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/UILayout.h"

namespace sky {

SKY_DEFINE_TYPE(UIText) {
    fields.Inherit<UIGraphic>()
        .Field("text", &UIText::text)
        .Field("fontSize", &UIText::fontSize)
        .Enum("alignment", &UIText::alignment, TextStyle::AlignNames())
        .Field("bold", &UIText::bold)
        .Field("wrap", &UIText::wrap)
        .Field("shrinkToFit", &UIText::shrinkToFit);
}

TextStyle UIText::StyleAt(float pixelsPerUnit) const {
    TextStyle style;
    style.size = fontSize * pixelsPerUnit;
    style.color = drawColor();
    style.align = alignment;
    style.bold = bold;
    style.wrap = wrap;
    return style;
}

TextStyle UIText::StyleIn(const UIElement& element) const {
    // The font size is a line height, so it follows the vertical scale.
    TextStyle style = StyleAt(element.pixelsPerUnit.y);
    if (!shrinkToFit || wrap || text.empty()) return style;
    const float room = element.screenRect.width;
    // Glyphs are set at whole pixel sizes, so the first guess can still be a pixel too wide.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const float width = TextLayout::Measure(text, style).x;
        if (width <= room || !(width > 0.0f) || style.size <= 1.0f) break;
        // Shrinks in proportion, but by at least one pixel a pass so that the loop advances. Size
        // 40 measuring 200 in a room of 150 goes to 30; if that measures 151, the next size is 29.
        style.size =
            std::max(1.0f, std::floor(std::min(style.size * room / width, style.size - 1.0f)));
    }
    return style;
}

void UIText::Draw(Painter& painter, const UIElement& element) const {
    if (text.empty()) return;
    painter.DrawText(text, element.screenRect, StyleIn(element));
}

}  // namespace sky
