// Function-code names and the numbers the user sees. A code is named by its group letter and number
// ("F01", "u97"); the user sees a two-digit group number, a point and the number ("00.01", "90.97").
#pragma once

#include <string>
#include <string_view>

namespace drovane {

// The display number of a code name: the group number of its first character ("95" for a letter
// without a group), a point, and the rest of the name (at most 19 bytes). "K54" gives "93.54".
[[nodiscard]] std::string FuncCodeToNumber(std::string_view name);

// The code name of a display number: the letter of the group number in its first two characters ('-'
// for a number without a letter, negative numbers included) followed by at most the two characters
// after the point. "00.01" gives "F01", "99.05" gives "-05".
[[nodiscard]] std::string NumberToFuncCode(std::string_view number);

} // namespace drovane
