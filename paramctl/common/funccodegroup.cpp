#include "funccodegroup.h"

#include <array>

namespace kestrom {

namespace {

struct GroupEntry {
    char letter;
    int group;
};

// Letter and display group number; a number belongs to one letter only.
constexpr std::array<GroupEntry, 26> kGroups{{
    {'F', 0},  {'E', 1},  {'C', 2},  {'P', 3},  {'H', 4},  {'A', 5},  {'b', 6},  {'r', 7},  {'J', 8},
    {'d', 9},  {'U', 10}, {'y', 11}, {'o', 12}, {'L', 13}, {'S', 14}, {'M', 15}, {'W', 16}, {'X', 17},
    {'Z', 18}, {'!', 87}, {'q', 88}, {'i', 89}, {'u', 90}, {'n', 91}, {'%', 92}, {'K', 93},
}};

} // namespace

std::optional<int> displayGroupOfLetter(char letter) noexcept {
    for (const auto& entry : kGroups) {
        if (entry.letter == letter) {
            return entry.group;
        }
    }
    return std::nullopt;
}

std::optional<char> letterOfDisplayGroup(int group) noexcept {
    for (const auto& entry : kGroups) {
        if (entry.group == group) {
            return entry.letter;
        }
    }
    return std::nullopt;
}

} // namespace kestrom
