// Value texts by display flags: the short text of a value and the padded digits used for BCD.
#pragma once

#include <optional>
#include <string>

namespace kestrom::convert {

// "0x%X" of the value truncated to a 32-bit integer when the flags are hexadecimal, else the value
// with the flags' decimals (at most 5).
[[nodiscard]] std::string shortValueText(double value, unsigned flags);

} // namespace kestrom::convert
