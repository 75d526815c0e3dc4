// The system colours of OLE colours (0x80000000 plus an index) from the application's palette.
#pragma once

#include <cstdint>
#include <optional>

namespace wavomat {

// The RGB value (0x00BBGGRR) of a system-colour index: the palette's colour of the role that plays its
// part, the classic scheme's for an index the palette has no role for, nullopt for an index that names none.
[[nodiscard]] std::optional<std::uint32_t> paletteSystemColor(std::uint32_t index);

} // namespace wavomat
