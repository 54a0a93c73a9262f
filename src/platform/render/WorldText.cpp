/*
 * Draws a string at the object's place in the world by copying its fields into a TextStyle for the
 * painter.
 */
#include "platform/render/WorldText.h"

#include "platform/render/Painter.h"

namespace sky {

SKY_DEFINE_TYPE(WorldText) {
    fields.Inherit<Renderer>();
    fields.Field("text", &WorldText::text);
    fields.Field("fontSize", &WorldText::fontSize);
    fields.Field("color", &WorldText::color);
    fields.Enum("alignment", &WorldText::alignment, TextStyle::AlignNames());
    fields.Field("bold", &WorldText::bold);
}

void WorldText::Paint(Painter& painter) const {
    painter.SetTransform(painter.view() * LocalToWorld());
    TextStyle style;
    style.size = fontSize;
    style.color = color;
    style.align = alignment;
    style.bold = bold;
    // The box has no size, so the alignment places the text around the object's own origin. The
    // style's wrap stays off, as there is no width to fit.
    painter.DrawText(text, Rect{}, style);
}

}  // namespace sky
