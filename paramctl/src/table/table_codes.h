// Small code tables of the function-code files: group letters, the special-value codes and the wire
// group codes of the single-definition file.
#pragma once

#include <cstdint>

namespace kestrom::table {

// Group letter of a table's group column number (0 'F', 1 'E', ... 93 'K'), by the display group table
// of funccodegroup.h (kestrom_common); '-' for any other number.
[[nodiscard]] char groupLetterOfColumn(long long column) noexcept;

// Special-value flags of a table's special-value code: 1 0x81, 2 0x03, 3 0x83, 4 0x84, 5 0x86, else 0.
[[nodiscard]] std::uint8_t specialFlagsOfCode(long long code) noexcept;

// Wire group code of a group letter as the single-definition file knows them (no b, d, q, i, K);
// -1 for any other letter.
[[nodiscard]] int singleDefinitionGroupCode(char letter) noexcept;

} // namespace kestrom::table
