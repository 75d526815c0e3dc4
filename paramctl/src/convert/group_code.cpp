// Wire group code of a function code's group letter: with the function number, the code's address.
#include "kestrom/convert.h"
#include "kestrom/result.h"

#include <array>

namespace {

struct GroupCode {
    char letter;
    unsigned char code;
};

constexpr std::array<GroupCode, 24> groupCodes{{
    {'F', 0},  {'E', 1},  {'C', 2},  {'P', 3},   {'H', 4},   {'A', 5},   {'o', 6},   {'S', 7},
    {'M', 8},  {'L', 9},  {'r', 10}, {'U', 11},  {'J', 13},  {'y', 14},  {'W', 15},  {'X', 16},
    {'Z', 17}, {'b', 18}, {'d', 19}, {'q', 248}, {'i', 249}, {'u', 250}, {'n', 251}, {'K', 253},
}};

} // namespace

short srvPrd_getAdrH(char groupLetter, unsigned char* groupCode) {
    if (groupCode == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    for (const GroupCode& g : groupCodes) {
        if (g.letter == groupLetter) {
            *groupCode = g.code;
            return 0;
        }
    }
    return SRVPRD_ERR_GENERAL;
}
