#pragma once

#include "platform/ui/LayoutGroup.h"

namespace sky {

/// Places its element's children in cells of one size, row by row from the top-left, in
/// child order; the block of cells is aligned by childAlignment.
class GridLayoutGroup : public LayoutGroup {
    SKY_TYPE(GridLayoutGroup)
  public:
    /// Flexible fits as many columns as the width allows.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    /// Every child's size, in reference units.
    Vector2 cellSize{100.0f, 100.0f};
    /// Gaps between columns (x) and rows (y).
    Vector2 spacing{};
    Constraint constraint = Constraint::Flexible;
    /// Columns or rows for the fixed constraints; values below 1 count as 1.
    int constraintCount = 2;

    /// How many columns `childCount` children take inside a width of `innerWidth`.
    int ColumnCount(int childCount, float innerWidth) const;

  protected:
    void Place(const Rect& inner, std::vector<Rect>& children) const override;
};

}  // namespace sky
