// The simulated drive's function-code table from a loaded parameter set, for the transfer tests and
// benchmarks: the drive then has every code of the set, with the set's flags, limits and default.
#pragma once

#include "drivesim/codetable.h"
#include "kestrom/paramset.h"

#include <cstdint>

namespace transfertest {

inline constexpr int kM = 8; // wire group code of the monitor codes (M14)

// The drive's table for the codes in use of a set: flags from the visible, read-only, stop-only and
// special-value fields, the set's attribute, the unit's number among the unit names, and the default
// and limits as words. A set without M14 gets one, so that the drive reports its run state.
[[nodiscard]] drivesim::CodeTable driveTableOf(const SPrdPara_Data& set);

// The word of a value of a code, by the main coding with the set's scale.
[[nodiscard]] std::uint16_t wordOf(const SPrdPara_Data& set, const SPrdFnc_Data& rec, double value);

} // namespace transfertest
