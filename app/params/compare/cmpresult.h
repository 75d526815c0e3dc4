// One entry of the parameter view's compare-result table: what the comparison found for one function
// code, and its two lines for the list and the grid. The view owns the table; the comparison fills it and
// the chart page's compare filter reads it.
#pragma once

#include <array>
#include <string>

struct stCmpResult {
    int nResult = 0; // 0 not shown, 1 same, 2 different
    std::string strListLine;
    std::string strGridLine;
};

inline constexpr int kCmpResultRows = 1510;
using CmpResultTable = std::array<stCmpResult, kCmpResultRows>;
