// Whether a run of digital bytes holds a high (non-zero) byte and a low (zero) one.
#pragma once

#include <cstdint>
#include <span>

namespace wavomat {

struct ByteLevels {
    bool anyHigh = false;
    bool anyLow = false;
};

// One pass in vector lanes, on the widest ones the processor offers.
[[nodiscard]] ByteLevels levelsOf(std::span<const std::uint8_t> bytes) noexcept;

} // namespace wavomat
