#pragma once

#include "platform/ui/LayoutGroup.h"

namespace sky {

/// Places its element's children one below the other, top to bottom in child order.
class VerticalLayoutGroup : public LayoutGroup {
    SKY_TYPE(VerticalLayoutGroup)
  public:
    /// Gap between neighbours, in reference units.
    float spacing = 0.0f;
    /// Stretches each child to the inner width.
    bool childControlWidth = false;

  protected:
    void Place(const Rect& inner, std::vector<Rect>& children) const override {
        PlaceInLine(inner, children, true, spacing, childControlWidth);
    }
};

}  // namespace sky
