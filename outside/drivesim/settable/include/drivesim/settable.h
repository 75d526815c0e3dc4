// A simulated drive's function-code table made from a loaded parameter set: the drive then has every
// code in use of the set, with the set's flags, limits and default.
#pragma once

#include "drivesim/codetable.h"
#include "kestrom/paramset.h"

#include <cstdint>

namespace drivesim {

// The drive's table for the codes in use of a set (wDispFlags non-zero): flags from the visible,
// read-only, stop-only and special-value fields, the set's attribute, the unit's number among the unit
// names of the program folder's settings, and the default and limits as words. A set without M14 gets
// one, so that the drive reports its run state; the type code M23 starts at the set's u96, the drive's
// model. Callable from several threads at once.
[[nodiscard]] CodeTable driveTableOf(const SPrdPara_Data& set);

// True when the set has at least one code in use.
[[nodiscard]] bool hasCodesInUse(const SPrdPara_Data& set) noexcept;

// The transfer word of a value of a code, by the main coding with the set's n03, u97 and u98.
[[nodiscard]] std::uint16_t wordOf(const SPrdPara_Data& set, const SPrdFnc_Data& rec, double value);

} // namespace drivesim
