// Display group numbers of function codes. A function code is named by a group letter and its number
// (F01, u97); the user sees a two-digit group number, a point and the number (00.01, 90.97). The program
// and the parameter-control library show these numbers, so both build in this one table (kestrom_common).
#pragma once

#include <optional>

namespace kestrom {

// The group number shown for a letter that has no number of its own.
inline constexpr int kUnknownDisplayGroup = 95;

// The display group number of a group letter (letters are case-sensitive), or nullopt for a letter
// outside the table.
[[nodiscard]] std::optional<int> displayGroupOfLetter(char letter) noexcept;

// The group letter of a display group number, or nullopt for a number outside the table.
[[nodiscard]] std::optional<char> letterOfDisplayGroup(int group) noexcept;

} // namespace kestrom
