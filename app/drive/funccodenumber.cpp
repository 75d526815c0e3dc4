/*
 * Translates between letter codes and dotted numbers through the display-group table, with a
 * substitute for a letter or group it does not know. The two directions are not exact inverses:
 * "F123" becomes "00.123", which comes back as "F12".
 */
#include "drive/funccodenumber.h"

#include "funccodegroup.h"
#include "platform/text.h"

namespace drovane {

namespace {

constexpr std::size_t kNumberDigitsMax = 19;
constexpr std::size_t kNumberDigitsShown = 2;

} // namespace

std::string FuncCodeToNumber(std::string_view name) {
    const char letter = name.empty() ? '\0' : name.front();
    const int group = kestrom::displayGroupOfLetter(letter).value_or(kestrom::kUnknownDisplayGroup);
    std::string number(1, static_cast<char>('0' + group / 10));
    number += static_cast<char>('0' + group % 10);
    number += '.';
    // An empty name is kept away from substr(1), which would throw std::out_of_range; it yields
    // the unknown group and a point.
    const std::string_view rest = name.empty() ? name : name.substr(1);
    number += rest.substr(0, plat::utf8FitLength(rest, kNumberDigitsMax));
    return number;
}

std::string NumberToFuncCode(std::string_view number) {
    const int group = plat::parseLeadingInt(number.substr(0, 2));
    std::string name(1, kestrom::letterOfDisplayGroup(group).value_or('-'));
    // A text without a point (or ending at it) has no function number to carry over.
    if (const auto point = number.find('.'); point != std::string_view::npos) {
        name += number.substr(point + 1, kNumberDigitsShown);
    }
    return name;
}

} // namespace drovane
