// Control-wide results of the layout pass.
#pragma once

#include <array>
#include <cstdint>

namespace wavomat {

struct PlotLayout {
    // Display order: the numbers of the enabled graphs sorted by their IndexY# keys. The Space key moves
    // the mark from the current entry to the next, and from the last back to the first.
    std::array<std::int32_t, 8> GraphOrder{};
    std::int32_t orderCount = 0;
    std::int32_t orderCurrent = 0;
};

} // namespace wavomat
