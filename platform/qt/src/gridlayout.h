// The grid's layout in pixels, computed from the sizes when first needed after a change: which scrolling
// rows and columns are shown (a size of 0 hides), the size of the fixed row and column, and how far the
// grid can scroll.
#pragma once

#include "platform/qt/grid.h"

#include <vector>

namespace platqt {

namespace gridimpl {

// Blank pixels between a cell's border and its text, on each side.
inline constexpr int kCellPadding = 2;
// How near (in pixels) to a column's border in row 0 a press grabs it.
inline constexpr int kResizeGrip = 3;

} // namespace gridimpl

struct Grid::Layout {
    std::vector<int> rows; // the shown scrolling rows, in order
    std::vector<int> cols; // the shown scrolling columns, in order
    int fixedHeight = 0;   // row 0
    int fixedWidth = 0;    // column 0
    int maxTop = kFixedRows;
    int maxLeft = kFixedCols;
};

} // namespace platqt
