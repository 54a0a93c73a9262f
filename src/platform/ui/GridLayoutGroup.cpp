/*
 * Lays children out in equal cells. Place asks ColumnCount for the columns, derives the rows from
 * them, aligns the resulting block inside the padded rectangle and then overwrites each child's
 * rectangle, size included. ColumnCount returns at least 1, which the divisions in Place rely on.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace sky {

SKY_DEFINE_TYPE(GridLayoutGroup) {
    using C = GridLayoutGroup::Constraint;
    fields.Inherit<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Enum("constraint", &GridLayoutGroup::constraint,
              {{"Flexible", C::Flexible},
               {"FixedColumnCount", C::FixedColumnCount},
               {"FixedRowCount", C::FixedRowCount}})
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::ColumnCount(int childCount, float innerWidth) const {
    const int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up, giving the fewest columns that keep the rows within the count: 7 children
            // in 2 rows take (7 + 1) / 2 = 4 columns.
            return std::max(1, (childCount + count - 1) / count);
        case Constraint::Flexible:
            break;
    }
    const float step = cellSize.x + spacing.x;
    // With no positive step (NaN included) nothing limits the columns, so the children share one
    // row.
    if (!(step > 0.0f)) return std::max(1, childCount);
    // n columns have only n - 1 gaps, hence the extra spacing: width 320, cells of 100 and gaps of
    // 10 give 330 / 110 = 3.
    const float fit = std::floor((innerWidth + spacing.x) / step);
    // Capped before the cast, because converting a float beyond int's range is undefined.
    return std::clamp(static_cast<int>(std::min(fit, 1.0e6f)), 1, std::max(1, childCount));
}

void GridLayoutGroup::Place(const Rect& inner, std::vector<Rect>& children) const {
    const int count = static_cast<int>(children.size());
    const int columns = ColumnCount(count, inner.width);
    const int rows = (count + columns - 1) / columns;
    // A row that is not full is aligned by the columns it really uses.
    const int usedColumns = std::min(columns, count);
    const float blockWidth = cellSize.x * usedColumns + spacing.x * (usedColumns - 1);
    const float blockHeight = cellSize.y * rows + spacing.y * (rows - 1);
    const float left = inner.x + (inner.width - blockWidth) * AlignX();
    const float top = inner.yMax() - (inner.height - blockHeight) * AlignY();
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        Rect& r = children[static_cast<size_t>(i)];
        // y points up and a rectangle starts at its bottom edge, so the cell height comes off the
        // top.
        r = {left + (cellSize.x + spacing.x) * column,
             top - cellSize.y - (cellSize.y + spacing.y) * row, cellSize.x, cellSize.y};
    }
}

}  // namespace sky
