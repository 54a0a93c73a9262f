#include "platform/ui/UIText.h"

namespace sky {

SKY_DEFINE_TYPE(UIText) {
    using A = UIText::Alignment;
    fields.Inherit<UIGraphic>()
        .Field("text", &UIText::text)
        .Field("fontSize", &UIText::fontSize)
        .Enum("alignment", &UIText::alignment,
              {{"TopLeft", A::TopLeft},
               {"Top", A::Top},
               {"TopRight", A::TopRight},
               {"Left", A::Left},
               {"Center", A::Center},
               {"Right", A::Right},
               {"BottomLeft", A::BottomLeft},
               {"Bottom", A::Bottom},
               {"BottomRight", A::BottomRight}})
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

}  // namespace sky
