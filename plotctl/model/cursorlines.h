// The two time cursors and the two level cursors as the painter draws them.
#pragma once

#include "plotgeometry.h"

#include <array>
#include <cstdint>

namespace wavomat {

struct CursorLine {
    bool shown = false;
    PointXY from;
    PointXY to;
    std::uint32_t rgb = 0; // drawn 1 wide, times the pen factor
};

struct TimeCursor : CursorLine {
    std::int64_t index = 0; // the sample under the cursor
    // Row layout: the graph's value read-out is one the graph value step may move.
    std::array<bool, 8> valueSteps{};
};

struct CursorLines {
    TimeCursor timeA;
    TimeCursor timeB;
    CursorLine levelA;
    CursorLine levelB;
};

} // namespace wavomat
