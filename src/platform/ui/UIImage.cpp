#include "platform/ui/UIImage.h"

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
    const float x = fillOrigin == FillOrigin::Left ? rect.x : rect.xMax() - width;
    return {x, rect.y, width, rect.height};
}

}  // namespace sky
