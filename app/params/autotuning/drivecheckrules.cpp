/*
 * Plain lookups and comparisons decide whether a drive matches a parameter set, without any
 * transfer, message or state. The voltage test feeds modelFitOf, whose result tells the caller
 * what to ask and which scope to use.
 */
#include "params/autotuning/drivecheckrules.h"

#include "ids/stringids.h"

#include <array>

namespace drovane {

namespace {

constexpr int kLowVoltageFirst = 1;
constexpr int kLowVoltageLast = 3;
constexpr int kHighVoltageFirst = 4;
constexpr int kHighVoltageLast = 5;

bool within(int v, int first, int last) noexcept {
    return v >= first && v <= last;
}

} // namespace

std::optional<int> modelKindOfSeries(int nibble) noexcept {
    struct Series {
        int nibble;
        int modelKind;
    };
    constexpr std::array<Series, 7> kSeries = {{{2, 3}, {4, 2}, {5, 0}, {7, 5}, {9, 6}, {11, 1}, {14, 4}}};
    for (const Series& s : kSeries) {
        if (s.nibble == nibble) {
            return s.modelKind;
        }
    }
    // Kind 0 is a real answer, given for nibble 5, so an unknown series needs an empty result.
    return std::nullopt;
}

// A class outside 1..5 is compatible with nothing, not even itself, so modelFitOf tests equality
// separately.
bool voltageClassesCompatible(int a, int b) noexcept {
    return (within(a, kLowVoltageFirst, kLowVoltageLast) && within(b, kLowVoltageFirst, kLowVoltageLast)) ||
           (within(a, kHighVoltageFirst, kHighVoltageLast) && within(b, kHighVoltageFirst, kHighVoltageLast));
}

ModelFit modelFitOf(bool sameCapacity, int setVoltage, int driveVoltage) noexcept {
    const bool sameVoltage = setVoltage == driveVoltage;
    const bool compatible = voltageClassesCompatible(setVoltage, driveVoltage);
    if (sameCapacity) {
        // At equal capacity, classes 2 and 3 pass without a question, while 2 and 4 give scope 4.
        return sameVoltage || compatible ? ModelFit{0, 0} : ModelFit{4, kIdsVoltageDiffers};
    }
    if (sameVoltage) {
        return {1, kIdsCapacityDiffers};
    }
    return compatible ? ModelFit{0, 0} : ModelFit{3, kIdsModelDiffers};
}

} // namespace drovane
