// The unit list grpydim.csv: line 1 the number of units, line 2 their names separated by commas (unit
// number k is the k-th name, from 1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace drovane {

struct UnitList {
    std::int16_t count = 0;
    std::vector<std::string> names;
};

// Reads the list from the bytes of the file; lines end with CR LF or LF, names are trimmed.
[[nodiscard]] UnitList parseUnitList(std::string_view bytes);

} // namespace drovane
