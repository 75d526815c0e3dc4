/*
 * Table tests pin down two lookups for matching a parameter set to a drive: the model kind behind
 * a four-bit series value, and the fit that capacity and voltage class decide together.
 */
#include "ids/stringids.h"
#include "params/autotuning/drivecheckrules.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace drovane;

TEST(DriveFit, SeriesNibbleNamesAModelKind) {
    // The array index is the nibble. Kind 0 is a real answer, for nibble 5, so "no kind" has to be
    // an empty optional and not zero.
    const std::optional<int> expected[16] = {
        std::nullopt, std::nullopt, 3, std::nullopt, 2, 0, std::nullopt, 5, std::nullopt, 6, std::nullopt, 1,
        std::nullopt, std::nullopt, 4, std::nullopt};
    for (int nibble = 0; nibble < 16; ++nibble) {
        SCOPED_TRACE(nibble);
        EXPECT_EQ(modelKindOfSeries(nibble), expected[nibble]);
    }
}

TEST(DriveFit, CapacityAndVoltageDecideScopeAndQuestion) {
    struct Case {
        const char* what;
        bool sameCapacity;
        int setVoltage;
        int driveVoltage;
        ModelFit fit;
    };
    // With another capacity, equal voltage classes (3, 3) raise the capacity question, yet merely
    // compatible ones (2, 3) give {0, 0}, so equality counts apart from compatibility.
    const Case cases[] = {
        {"other capacity, same voltage", false, 3, 3, {1, kIdsCapacityDiffers}},
        {"other capacity, compatible voltage", false, 2, 3, {0, 0}},
        {"other capacity, high against high", false, 4, 5, {0, 0}},
        {"other capacity, incompatible voltage", false, 3, 4, {3, kIdsModelDiffers}},
        {"same capacity, same voltage", true, 4, 4, {0, 0}},
        {"same capacity, compatible voltage", true, 1, 3, {0, 0}},
        {"same capacity, incompatible voltage", true, 3, 4, {4, kIdsVoltageDiffers}},
        {"voltage class 0 is compatible with nothing", true, 0, 1, {4, kIdsVoltageDiffers}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(modelFitOf(c.sameCapacity, c.setVoltage, c.driveVoltage), c.fit);
    }
}

} // namespace
