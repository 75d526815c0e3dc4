// OLE colours of the properties as RGB values (0x00BBGGRR). A plain value is itself; 0x80000000 plus an
// index names a system colour, which the window side resolves (PlotHost::systemColor).
#pragma once

#include <cstdint>
#include <optional>

namespace wavomat {

class PlotHost;

// The classic desktop scheme's colour of a system-colour index (0 scroll bar ... 30 menu bar), or nullopt
// for an index that names none.
[[nodiscard]] std::optional<std::uint32_t> classicSystemColor(std::uint32_t index) noexcept;

// ole as an RGB value: a system colour through host, black for an index that names none.
[[nodiscard]] std::uint32_t translateColor(std::uint32_t ole, const PlotHost& host);

} // namespace wavomat
