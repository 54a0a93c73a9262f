#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace sky {

/// Makes every renderer on its object and below it sort as one unit, placed among its
/// siblings by the group's own sortingLayer and sortingOrder; inside the group the renderers
/// sort by their own values. Groups nest.
class SortingGroup : public Component {
    SKY_TYPE(SortingGroup)
  public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    SortingGroup();

    /// Breaks ties between groups of equal layer, order and depth: creation order.
    uint64_t sequence() const { return _sequence; }

    /// Active and enabled groups; the draw order skips the group search when there are none.
    static int EnabledCount();
    /// The nearest active and enabled group on `object` or a parent of it; nullptr if none.
    static SortingGroup* Enclosing(const SceneObject& object);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t _sequence = 0;
};

}  // namespace sky
