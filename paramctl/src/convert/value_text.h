// Value texts by display flags: the short text of a value and the padded digits used for BCD.
#pragma once

#include <optional>
#include <string>

namespace kestrom::convert {

// "0x%X" of the value truncated to a 32-bit integer when the flags are hexadecimal, else the value
// with the flags' decimals (at most 5).
[[nodiscard]] std::string shortValueText(double value, unsigned flags);

} // namespace kestrom::convert

namespace kestrom {

// The two layouts of the value text in parameter files, print lists and BCD packing.
enum class ValueTextMode {
    Padded,  // over a zero template: "000012", "0000012.34", "-0000001.5", "  001Ah"
    Compact, // the writing mode of files and print lists: "     12", "  12.34", "   -1.5", "1Ah"
};

// The value text of a parameter file for the display flags: hexadecimal flag: the low 16 bits of the
// value truncated, "%Xh" (compact) or "  %04Xh" (padded); otherwise the value cut (not rounded) to the
// flags' decimals, padded over a template of 6 zeros (no decimals) or 7 zeros, a point and the
// decimals, which grows for a longer whole part; compact: right-aligned in 7 characters, the whole part
// of a value with decimals in 7 - (decimals + 1) characters ("  -0.50" for -0.5 with 2 decimals).
// Returns nullopt for a value that is not a finite number. The mode is the caller's: a file written on
// one thread never changes the text made on another.
[[nodiscard]] std::optional<std::string> fileValueText(double value, unsigned short dispFlags,
                                                       ValueTextMode mode);

} // namespace kestrom
