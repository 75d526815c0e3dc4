// The conversion of an analog channel from raw samples to engineering values, read from its CH#Conv text
// "gain/divisor:decimals" or "gain/divisor-offset:decimals": value = (raw - offset) x gain / divisor.
#pragma once

#include <cstdint>
#include <string_view>

namespace wavomat {

struct ChannelConversion {
    std::int32_t gain = 1;
    std::int32_t divisor = 1;
    std::int32_t offset = 0; // raw units
    std::int32_t decimals = 0;
    friend bool operator==(const ChannelConversion&, const ChannelConversion&) = default;
};

// Reads the fields in order and stops at the first that does not match; the fields after it keep 1, 1, 0
// and 0. The offset form is taken only when "-" follows the divisor ("-10/1:0" is a gain of -10). Numbers
// beyond 32 bits saturate; a divisor of 0 counts as 1.
[[nodiscard]] ChannelConversion parseConversion(std::string_view text) noexcept;

} // namespace wavomat
