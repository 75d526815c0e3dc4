/*
 * Fixed translations from the codes and letters of the tables to the values kept in records. The
 * functions share no state, and each answers an unknown input with a value of its own: '-', 0 or
 * -1.
 */
#include "table/table_codes.h"

#include "funccodegroup.h"

#include <array>
#include <limits>
#include <utility>

namespace kestrom::table {

// The range is checked before the cast to int, since a narrowed 4294967297 would turn into 1 and
// pass for a real group. A number inside the range that has no letter gives '-' as well.
char groupLetterOfColumn(long long column) noexcept {
    // A table's group column number is the group number that the user sees for the letter.
    if (column < 0 || column > std::numeric_limits<int>::max()) {
        return '-';
    }
    return kestrom::letterOfDisplayGroup(static_cast<int>(column)).value_or('-');
}

// Code 3 gives the bits of codes 1 and 2 together (0x81 | 0x03 = 0x83), and code 5 adds 0x02 to
// those of code 4.
std::uint8_t specialFlagsOfCode(long long code) noexcept {
    switch (code) {
    case 1:
        return 0x81;
    case 2:
        return 0x03;
    case 3:
        return 0x83;
    case 4:
        return 0x84;
    case 5:
        return 0x86;
    default:
        return 0;
    }
}

// Case matters: 'U' gives 11 and 'u' gives 250. An unlisted letter gives -1, because 0 is the
// valid code of 'F'.
int singleDefinitionGroupCode(char letter) noexcept {
    // The size must match the number of pairs: with fewer pairs the array is filled up with zero
    // pairs, and '\0' would then be found with code 0.
    static constexpr std::array<std::pair<char, int>, 19> kCodes{{{'A', 5},
                                                                  {'C', 2},
                                                                  {'E', 1},
                                                                  {'F', 0},
                                                                  {'H', 4},
                                                                  {'J', 13},
                                                                  {'L', 9},
                                                                  {'M', 8},
                                                                  {'P', 3},
                                                                  {'S', 7},
                                                                  {'U', 11},
                                                                  {'W', 15},
                                                                  {'X', 16},
                                                                  {'Z', 17},
                                                                  {'n', 251},
                                                                  {'o', 6},
                                                                  {'r', 10},
                                                                  {'u', 250},
                                                                  {'y', 14}}};
    for (const auto& [l, code] : kCodes) {
        if (l == letter) {
            return code;
        }
    }
    return -1;
}

} // namespace kestrom::table
