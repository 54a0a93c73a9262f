#pragma once

#include <string>

#include "platform/render/Geometry.h"
#include "platform/ui/UIGraphic.h"

namespace sky {

/// A filled shape or a texture on the UI. fillAmount shows only part of it, cut
/// horizontally: 0.25 shows the quarter at the fill origin.
class UIImage : public UIGraphic {
    SKY_TYPE(UIImage)
  public:
    enum class Shape { Rectangle, RoundedRectangle, Circle };
    enum class FillOrigin { Left, Right };

    Shape shape = Shape::Rectangle;
    /// Corner radius of a rounded rectangle, in reference units.
    float cornerRadius = 16.0f;
    /// The part shown, 0..1 (values outside are clamped).
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = FillOrigin::Left;
    /// A texture name (see the render module's texture cache) drawn tinted by the colour;
    /// empty draws the shape.
    std::string texture;

    /// The part of `rect` that fillAmount shows.
    Rect FilledRect(const Rect& rect) const;

    void Draw(Painter& painter, const UIElement& element) const override;
};

}  // namespace sky
