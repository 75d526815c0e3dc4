// The unit names of the application settings, used when the function table read from an inverter
// names a code's unit by number.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace kestrom {

struct UnitNames {
    static constexpr std::size_t kCount = 256;
    static constexpr std::size_t kMaxBytes = 19;

    int count = 0;                         // names read from the settings (UnitNum, 0..256)
    std::array<std::string, kCount> names; // each at most kMaxBytes bytes
};

// Reads TevraINV.ini [UnitName] in the program folder: UnitNum (default 25, at most 256) names, name i
// from key "UnitNo<i>", by default the built-in name i ("-", "Hz", "kHz", "r/min", ... "P/R" for 0..24,
// empty above 24), cut to 19 bytes on a character boundary; every entry from UnitNum on is "-".
// Callable from several threads at once.
[[nodiscard]] UnitNames readUnitNames();

} // namespace kestrom
