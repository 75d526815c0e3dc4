// Result codes of Kestrom's exported functions: 16-bit signed, 0 for success, negative for failure.
#pragma once

// Number conversions.
inline constexpr short SRVPRD_ERR_GENERAL = -1;     // bad argument, or a letter without a wire group code
inline constexpr short SRVPRD_ERR_BCD_DIGITS = -26; // BCD width, decimals or digits that do not fit
