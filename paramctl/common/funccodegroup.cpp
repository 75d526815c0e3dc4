#include "funccodegroup.h"

#include <array>
#include <cstddef>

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

constexpr int kHighestGroup = 93;

// The letter of every display group number, '\0' for a number without one: a table is loaded with a
// look-up per code.
constexpr auto kLetterOfGroup = [] {
    std::array<char, kHighestGroup + 1> letters{};
    for (const auto& entry : kGroups) {
        letters[static_cast<std::size_t>(entry.group)] = entry.letter;
    }
    return letters;
}();

// The display group of every letter (as an unsigned byte), -1 for a letter without one: every code's
// number in a list or a comparison is formed with one.
constexpr auto kGroupOfLetter = [] {
    std::array<int, 256> groups{};
    groups.fill(-1);
    for (const auto& entry : kGroups) {
        groups[static_cast<unsigned char>(entry.letter)] = entry.group;
    }
    return groups;
}();

} // namespace

std::optional<int> displayGroupOfLetter(char letter) noexcept {
    const int group = kGroupOfLetter[static_cast<unsigned char>(letter)];
    return group >= 0 ? std::optional<int>(group) : std::nullopt;
}

std::optional<char> letterOfDisplayGroup(int group) noexcept {
    if (group < 0 || group > kHighestGroup || kLetterOfGroup[static_cast<std::size_t>(group)] == '\0') {
        return std::nullopt;
    }
    return kLetterOfGroup[static_cast<std::size_t>(group)];
}

} // namespace kestrom
