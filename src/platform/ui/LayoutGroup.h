#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Geometry.h"

namespace sky {

class RectTransform;

/// Base of the components that place their UI element's children: every active child with a
/// RectTransform, in child order, inside the element's rectangle less the padding. The UI
/// runs them each frame before it lays out the children, so the children's anchors, position
/// and size are driven (see RectTransform::PlaceAt) and authored values are overwritten.
class LayoutGroup : public Component {
    SKY_TYPE(LayoutGroup)
  public:
    /// Where the block of children sits when it does not fill the space.
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    /// Space kept free inside the element's edges, in reference units.
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    Alignment childAlignment = Alignment::UpperLeft;

    /// Places the children inside `rect`, this element's rectangle in its parent's units.
    void Arrange(const Rect& rect);

  protected:
    /// Moves each rectangle of `children` (which holds the children's current sizes, in child
    /// order) to its place inside `inner`; may change the sizes too.
    virtual void Place(const Rect& inner, std::vector<Rect>& children) const = 0;
    /// 0, 0.5 or 1: where along x the alignment puts spare room's share before the block.
    float AlignX() const;
    /// 0, 0.5 or 1: the share of spare room above the block.
    float AlignY() const;
    /// Puts `children` in a line along x (`vertical` false, left to right) or down y (top to
    /// bottom) with `spacing` between them; `stretchAcross` sizes them to fill the other axis.
    void PlaceInLine(const Rect& inner, std::vector<Rect>& children, bool vertical, float spacing,
                     bool stretchAcross) const;
};

}  // namespace sky
