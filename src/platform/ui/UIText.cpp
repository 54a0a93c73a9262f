#include "platform/ui/UIText.h"

#include "platform/render/Painter.h"
#include "platform/ui/UILayout.h"

namespace sky {

SKY_DEFINE_TYPE(UIText) {
    fields.Inherit<UIGraphic>()
        .Field("text", &UIText::text)
        .Field("fontSize", &UIText::fontSize)
        .Enum("alignment", &UIText::alignment, TextStyle::AlignNames())
        .Field("bold", &UIText::bold)
        .Field("wrap", &UIText::wrap);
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

void UIText::Draw(Painter& painter, const UIElement& element) const {
    if (text.empty()) return;
    painter.DrawText(text, element.screenRect, StyleAt(element.pixelsPerUnit.y));
}

}  // namespace sky
