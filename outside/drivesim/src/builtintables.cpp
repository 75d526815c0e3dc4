/*
 * Builds the function-code tables of simulated drives without reading a table file. builtinTable
 * gathers a generated F group and a fixed list of codes from other groups into one vector, and
 * CodeTable sorts it and settles double definitions. The tables of the model kinds differ only in
 * the type word that typeWordOf derives from the kind.
 */
#include "drivesim/builtintables.h"

#include "drivesim/wiregroups.h"

#include <cstdio>
#include <string>
#include <vector>

namespace drivesim {

namespace {

using namespace entryflag;
constexpr std::uint16_t kSetting = kVisible | kWritable;                // stop-only setting
constexpr std::uint16_t kRunSetting = kSetting | kWritableWhileRunning; // may change while running
constexpr std::uint16_t kShown = kVisible;                              // read-only, shown
constexpr std::uint16_t kHidden = 0;                                    // read-only, not shown

// Pads to two digits, so F and 3 give F03.
std::string nameOf(char letter, int number) {
    char text[8];
    std::snprintf(text, sizeof text, "%c%02d", letter, number);
    return text;
}

// Takes the limits upper first, in the order of CodeDef's fields; unit comes last here but stands
// before the attribute there.
CodeDef def(char letter, std::uint8_t grp, std::uint8_t number, std::uint16_t flags, std::uint8_t attribute,
            std::uint16_t defaultWord, std::uint16_t upper, std::uint16_t lower, std::uint16_t unit = 0) {
    return CodeDef{nameOf(letter, number), grp, number, flags, unit, attribute, defaultWord, upper, lower};
}

// Series nibble of the type word per model kind, as the drives report it.
constexpr std::uint16_t kSeries[] = {5, 11, 4, 2, 14, 7, 9};
constexpr std::uint16_t kVoltClass400 = 4;

void addFunctionGroup(std::vector<CodeDef>& codes) {
    // F00..F44: settings with a spread of attributes, units and flags, as a drive's first group has.
    constexpr std::uint8_t kAttributes[] = {1, 3, 5, 11, 22, 19, 29, 37, 4};
    for (std::uint8_t n = 0; n <= 44; ++n) {
        // The cycles of nine, five and four run against each other, so neighbouring codes differ.
        // F13, for example, gets attribute 22, the stop-only flags, default 130, upper limit 1130
        // and unit word 0x0100.
        const std::uint8_t attribute = kAttributes[n % std::size(kAttributes)];
        const std::uint16_t flags = n % 5 == 4 ? kRunSetting : kSetting;
        const auto value = static_cast<std::uint16_t>(10 * n);
        codes.push_back(def('F', group::kF, n, flags, attribute, value,
                            static_cast<std::uint16_t>(value + 1000), 0,
                            static_cast<std::uint16_t>((n % 4) << 8)));
    }
    // F03 and F07 were already added by the loop; the table keeps the later definition, so these
    // lines must stay behind it.
    codes.push_back(def('F', group::kF, 3, kSetting, 22, 500, 4000, 250, 0x0100)); // maximum frequency
    codes.push_back(def('F', group::kF, 7, kRunSetting | kKeepSpecial, 3, 60, 36000, 0, 0x0200));
    codes.push_back(def('F', group::kF, 80, kSetting | kKeepSpecial, 1, 0, 1, 0));
}

} // namespace

bool hasBuiltinTable(int modelKind) noexcept {
    return modelKind >= 0 && modelKind < static_cast<int>(std::size(kSeries));
}

// The series goes into the top four bits and the voltage class into the low ones: kind 3 gives
// 0x2004 and kind 4 gives 0xE004. An unknown kind gets series 0.
std::uint16_t typeWordOf(int modelKind) noexcept {
    const std::uint16_t series = hasBuiltinTable(modelKind) ? kSeries[modelKind] : 0;
    return static_cast<std::uint16_t>((series << 12) | kVoltClass400);
}

CodeTable builtinTable(int modelKind) {
    if (!hasBuiltinTable(modelKind)) {
        // Replaced before the type word is made, so the fallback drive also reports the type of
        // kind 3.
        modelKind = 3;
    }
    const std::uint16_t type = typeWordOf(modelKind);
    std::vector<CodeDef> codes;
    addFunctionGroup(codes);
    for (std::uint8_t n = 1; n <= 3; ++n) {
        codes.push_back(def('E', group::kE, n, kSetting, 1, n, 99, 0));
        codes.push_back(
            def('C', group::kC, n, kRunSetting, 5, static_cast<std::uint16_t>(100 * n), 4000, 0, 0x0100));
    }
    codes.push_back(def('P', group::kP, 1, kSetting, 1, 4, 24, 2));
    codes.push_back(def('P', group::kP, 2, kSetting, 11, 9, 38, 0, 0x0300));
    codes.push_back(def('P', group::kP, 3, kSetting | kZeroOutsideLimits, 19, 1600, 50000, 100, 0x0400));
    codes.push_back(def('H', group::kH, 3, kSetting, 1, 0, 6, 0));
    codes.push_back(def('H', group::kH, 45, kWritable, 1, 0, 1, 0));
    codes.push_back(def('y', group::kY, 97, kSetting, 1, 0, 2, 0));
    codes.push_back(def('W', group::kW, 87, kShown, 1, 0x0100, 0xFFFF, 0));
    codes.push_back(def('M', group::kM, 14, kShown, 1, 0, 0xFFFF, 0));
    codes.push_back(def('M', group::kM, 23, kShown, 1, type, 0xFFFF, 0));
    codes.push_back(def('r', group::kR, 67, kHidden, 1, 0, 0xFFFF, 0));
    codes.push_back(def('n', group::kLink, 0, kSetting, 1, 0, 2, 0));
    codes.push_back(def('n', group::kLink, 3, kSetting, 1, 500, 4000, 250));
    // Holds the same word as M23 and is writable, so initialising the model group through u99 puts
    // the type back.
    codes.push_back(def('u', group::kModel, 96, kHidden | kWritable, 1, type, 0xFFFF, 0));
    codes.push_back(def('u', group::kModel, 97, kSetting, 1, 0, 5, 0));
    codes.push_back(def('u', group::kModel, 98, kSetting, 1, 9, 38, 0));
    codes.push_back(def('u', group::kModel, 99, kSetting, 1, 0, 2, 0));
    codes.push_back(def('K', group::kK, 50, kSetting, 1, 0, 3, 0));
    codes.push_back(def('K', group::kK, 54, kSetting, 1, 0, 1, 0));
    return CodeTable(std::move(codes));
}

} // namespace drivesim
