// How test failures show the plot's small geometry types.
#pragma once

#include "graphslot.h"
#include "tracepoints.h"

#include <ostream>

namespace wavomat {

inline void PrintTo(const PointXY& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

inline void PrintTo(const RectXY& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

inline void PrintTo(const PlacedText& t, std::ostream* os) {
    *os << '"' << t.text << "\" at (" << t.x << ", " << t.y << ")";
}

} // namespace wavomat
