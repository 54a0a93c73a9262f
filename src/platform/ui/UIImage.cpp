/*
 * Draws an image element as a texture or one of three shapes, in the graphic's tinted colour. Draw
 * asks FilledRect which part of the element's screen rectangle to show and, for a partial fill,
 * clips to that part while still drawing at full size. A texture name takes precedence over the
 * shape.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>

#include "platform/render/Painter.h"
#include "platform/ui/UILayout.h"

namespace sky {

SKY_DEFINE_TYPE(UIImage) {
    fields.Inherit<UIGraphic>()
        .Enum("shape", &UIImage::shape,
              {{"Rectangle", UIImage::Shape::Rectangle},
               {"RoundedRectangle", UIImage::Shape::RoundedRectangle},
               {"Circle", UIImage::Shape::Circle}})
        .Field("cornerRadius", &UIImage::cornerRadius)
        .Field("fillAmount", &UIImage::fillAmount)
        .Enum("fillOrigin", &UIImage::fillOrigin,
              {{"Left", UIImage::FillOrigin::Left}, {"Right", UIImage::FillOrigin::Right}})
        .Field("texture", &UIImage::texture);
}

Rect UIImage::FilledRect(const Rect& rect) const {
    // NaN clamps to nothing shown rather than spreading into the geometry.
    const float amount = fillAmount > 0.0f ? Mathf::Clamp01(fillAmount) : 0.0f;
    const float width = rect.width * amount;
    // With x 100, width 200 and fillAmount 0.25, Left shows 100 to 150 and Right shows 250 to 300.
    const float x = fillOrigin == FillOrigin::Left ? rect.x : rect.xMax() - width;
    return {x, rect.y, width, rect.height};
}

void UIImage::Draw(Painter& painter, const UIElement& element) const {
    const Rect& rect = element.screenRect;
    const Rect shown = FilledRect(rect);
    // Written as negations so that NaN sizes are rejected too. Leaving before PushClip keeps
    // pushes and pops paired.
    if (!(shown.width > 0.0f) || !(rect.height > 0.0f)) return;
    const Color tinted = drawColor();
    const bool clipped = shown.width < rect.width;
    if (clipped) painter.PushClip(shown);  // the cut keeps the shape's look, not a squashed one
    if (!texture.empty()) {
        painter.DrawImage(rect, texture, tinted);
    } else {
        switch (shape) {
            case Shape::Rectangle:
                painter.FillRect(rect, tinted);
                break;
            case Shape::RoundedRectangle:
                // The radius is in reference units and the rectangle in pixels: 16 units at scales
                // 2 and 3 give 32 pixels.
                painter.FillRoundedRect(
                    rect, cornerRadius * std::min(element.pixelsPerUnit.x, element.pixelsPerUnit.y),
                    tinted);
                break;
            case Shape::Circle:
                painter.FillEllipse(rect, tinted);
                break;
        }
    }
    if (clipped) painter.PopClip();
}

}  // namespace sky
