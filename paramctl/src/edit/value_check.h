// Whether a code takes a new value: its limits and its special values.
#pragma once

#include "kestrom/paramset.h"

#include <optional>

namespace kestrom::edit {

// The value special value flags store for "999" and "OFF".
inline constexpr double kSpecialWordValue = 32767.0;

// The value to store for value, or nullopt when the code refuses it. A value within dMin..dMax is taken
// as it is. Outside them only a special value passes: with bit 7 and bit 0 or 2 of bSpecial, exactly 999
// (stored as 32767) or exactly 32767; with bit 1, exactly 0. A value that is not a finite number is
// refused.
[[nodiscard]] std::optional<double> acceptedValue(const SPrdFnc_Data& rec, double value) noexcept;

} // namespace kestrom::edit
