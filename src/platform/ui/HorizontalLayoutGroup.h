#pragma once

#include "platform/ui/LayoutGroup.h"

namespace sky {

/// Places its element's children side by side, left to right in child order.
class HorizontalLayoutGroup : public LayoutGroup {
    SKY_TYPE(HorizontalLayoutGroup)
  public:
    /// Gap between neighbours, in reference units.
    float spacing = 0.0f;
    /// Stretches each child to the inner height.
    bool childControlHeight = false;

  protected:
    void Place(const Rect& inner, std::vector<Rect>& children) const override {
        PlaceInLine(inner, children, false, spacing, childControlHeight);
    }
};

}  // namespace sky
