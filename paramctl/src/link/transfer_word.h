// The transfer word that a record's current value means to the drive.
#pragma once

#include "kestrom/paramset.h"

#include <cstdint>
#include <optional>

namespace kestrom::link {

// The drive value that an attribute's scale depends on.
enum class ScaleCode {
    None,
    N03, // attributes 22 and 37
    U98, // attribute 19
};

[[nodiscard]] ScaleCode scaleCodeOf(const SPrdFnc_Data& record) noexcept;

// The word of the record's current value by the main coding, with the record's special-value flags and
// the drive's scale value (n03 or u98, as scaleCodeOf names). nullopt when the value has no word: it is
// not a finite number, or the attribute converts no value to a word.
[[nodiscard]] std::optional<std::uint16_t> transferWordOf(const SPrdFnc_Data& record, double scaleValue);

// Reads the scale value that the record's attribute needs from the drive over an open link. A drive
// that does not have the code gives 0, the scale a set has before its n03 and u98 are read. Returns 0
// or the failure of the read, with the read's status word in status (0 without a scale code); value
// is 0 without a scale code or after a failure.
[[nodiscard]] short readScaleValue(int handle, int station, ScaleCode code, double& value,
                                   std::uint16_t& status);

} // namespace kestrom::link
