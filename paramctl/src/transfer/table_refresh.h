// The selected codes' flags, attribute, limits, default and unit from the inverter's own function
// table.
#pragma once

#include "kestrom/paramset.h"
#include "lumeqa/lumeqa.h"
#include "transfer/set_transfer.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kestrom {
struct UnitNames;
}

namespace kestrom::transfer {

// One function-table entry as the link delivers it (little-endian).
inline constexpr std::size_t kTableEntryBytes = LUMEQA_TABLE_ENTRY_BYTES;

// Applies an entry to its code, the scale values of the read converting the limits and default.
void applyTableEntry(SPrdFnc_Data& rec, std::span<const std::uint8_t, kTableEntryBytes> entry,
                     const Scale& scale, const UnitNames& units);

// Refreshes the selected codes over a second link to station, requests of at most 5 consecutive codes
// of one wire group code. nProgressDone counts the codes refreshed. Returns 0, -14 when the link does
// not open, -18 when the port is held, or the failure of a request (the link library's result, or the
// inverter's status); the entries of the requests before it stay applied.
[[nodiscard]] short refreshTable(SPrdPara_Data& set, int station, const Scale& scale, Progress& progress);

} // namespace kestrom::transfer
