// OLE colours of the properties as RGB values (0x00BBGGRR). A plain value is itself; 0x80000000 plus an
// index names a system colour, which the window side resolves (PlotHost::systemColor).
#pragma once

#include <cstdint>
#include <optional>

namespace wavomat {

class PlotHost;

// ole as an RGB value: a system colour through host, black for an index that names none.
[[nodiscard]] std::uint32_t translateColor(std::uint32_t ole, const PlotHost& host);

} // namespace wavomat
