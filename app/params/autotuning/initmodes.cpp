/*
 * Decides which initialisation modes are offered and what a chosen one writes, using only text
 * that the caller's reader supplies. listInitModes filters the numbered modes by a bit mask each,
 * initChoiceOf turns a position in the resulting list into a function kind and a value, and
 * initCodeOf names the code for that kind.
 */
#include "params/autotuning/initmodes.h"

#include "settings/settingskeys.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace drovane {

namespace {

constexpr int kHoldFuncKind = 4;
constexpr int kDefaultModes = 6;
constexpr int kMotorFuncKind = 250;
constexpr int kNetworkFuncKind = 251;
constexpr int kOtherModesValue = 2;

// Bit of the Conceals mask per model kind 0..6; bits 4 and 5 belong to access levels that stay 0 here.
constexpr std::array<int, 7> kKindBit = {0, 1, 2, 3, 6, 7, 8};

std::string keyOf(const char* stem, int i) {
    std::array<char, 32> key{};
    std::snprintf(key.data(), key.size(), "%s%d", stem, i);
    return key.data();
}

// from_chars accepts neither leading blanks nor a 0x prefix, so both are removed first. Text after
// the digits is ignored: 12abc gives 12 in base 10. No digits, or a number too large for the type,
// gives nullopt.
std::optional<long long> parseLeading(std::string_view text, int base) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    if (base == 16 && text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec != std::errc{}) {
        return std::nullopt;
    }
    return v;
}

} // namespace

std::string initModeSection(bool chinese) {
    std::string s(inikey::kInitializationMode);
    if (!chinese) {
        s += "_ENG";
    }
    return s;
}

// A set bit lists the mode, although the key is called Conceals. Model kind 4 tests bit 6, so mask
// 0x40 lists a mode for kind 4 alone.
bool initModeListed(unsigned mask, int modelKind) noexcept {
    if (modelKind < 0 || std::cmp_greater_equal(modelKind, kKindBit.size())) {
        return false;
    }
    return ((mask >> kKindBit[static_cast<std::size_t>(modelKind)]) & 1U) != 0;
}

std::vector<InitMode> listInitModes(const IniTextReader& read, std::string_view section, int modelKind) {
    const int count = static_cast<int>(parseLeading(read(section, "NumOfList"), 10).value_or(0));
    std::vector<InitMode> modes;
    for (int i = 0; i < count; ++i) {
        std::string name = read(section, keyOf("Mode", i));
        if (name.empty()) {
            continue;
        }
        // A missing or unreadable mask counts as 0, which hides the mode from every model kind.
        const auto mask =
            parseLeading(read(inikey::kInitializationMode, keyOf("Conceals", i)), 16).value_or(0);
        if (initModeListed(static_cast<unsigned>(mask), modelKind)) {
            modes.push_back({std::move(name), i});
        }
    }
    return modes;
}

// Positions 0 to 5 give H03 the values 1 to 6; position 6 gives u99 and later ones n00, both with
// 2. A negative position ignores the overrides.
InitChoice initChoiceOf(int p, std::optional<int> funcKind, std::optional<int> setValue) noexcept {
    InitChoice c;
    if (p < kDefaultModes) {
        c = {kHoldFuncKind, p + 1};
    } else if (p == kDefaultModes) {
        c = {kMotorFuncKind, kOtherModesValue};
    } else {
        c = {kNetworkFuncKind, kOtherModesValue};
    }
    if (p >= 0) {
        c.funcKind = funcKind.value_or(c.funcKind);
        c.value = setValue.value_or(c.value);
    }
    return c;
}

std::string_view initCodeOf(int funcKind) noexcept {
    switch (funcKind) {
    case kHoldFuncKind:
        return "H03";
    case kMotorFuncKind:
        return "u99";
    case kNetworkFuncKind:
        return "n00";
    default:
        return {};
    }
}

} // namespace drovane
