// One graph Y1..Y8 of the plot: its number and what the layout and the Space key set on it.
#pragma once

#include <cstdint>

namespace wavomat {

struct GraphSlot {
    std::int32_t Number = 0;  // 1..8, fixed when the control is built
    std::int32_t Enabled = 0; // laid out and painted in the last layout
    std::int32_t Marked = 0;  // carries the selection mark
};

} // namespace wavomat
