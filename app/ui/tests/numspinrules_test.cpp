// The numeric up-down control's rules: position range, where the arrows sit, steps and the buddy text.
#include "ui/controls/numspinrules.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using drovane::SpinRange;

TEST(NumSpinRules, PositionRange) {
    // A span of 100000 in steps of 1 would need 100000 positions, so the result stops at the cap
    // of 32767.
    EXPECT_EQ(drovane::spinPositionRange(0, 100000, 1), 32767);
    EXPECT_EQ(drovane::spinPositionRange(0, 10, 0.5), 20);
    EXPECT_EQ(drovane::spinPositionRange(10, 0, 0.3), 33); // reversed and truncated
    // The quotient is about 1e300, far beyond an int. The cap has to be applied while the value is
    // still a double, because converting such a double to int is undefined.
    EXPECT_EQ(drovane::spinPositionRange(0, 1, 1e-300), 32767);
    EXPECT_FALSE(drovane::spinPositionRange(0, 10, 0).has_value()); // delta 0 changes nothing
}

TEST(NumSpinRules, PlaceOfAValue) {
    // The last member is the number of positions: a span of 10 in steps of 0.1 gives 100.
    const SpinRange range{10.0, 20.0, 0.1, 100};
    struct Case {
        double x;
        int place;
    };
    // Values outside the range go to the nearer end. Inside it the nearest position wins: 10.04
    // lies 0.4 of a step up and gives 0, 10.06 lies 0.6 up and gives 1.
    for (const Case c : {Case{9.99, 0}, Case{20.01, 100}, Case{10.0, 0}, Case{20.0, 100}, Case{15.0, 50},
                         Case{10.04, 0}, Case{10.06, 1}}) {
        EXPECT_EQ(drovane::spinPlace(range, c.x), c.place) << c.x;
    }
    EXPECT_FALSE(drovane::spinPlace(SpinRange{5.0, 5.0, 1.0, 100}, 5.0).has_value());
}

TEST(NumSpinRules, StepsClampByDirection) {
    const SpinRange range{0.0, 10.0, 0.5, 20};
    EXPECT_DOUBLE_EQ(drovane::spinStep(range, 5.0, 3), 6.5);
    // 9.8 + 0.5 would be 10.3, past the upper end, so the step lands on 10.0 instead of being
    // refused.
    EXPECT_DOUBLE_EQ(drovane::spinStep(range, 9.8, 1), 10.0);
    EXPECT_DOUBLE_EQ(drovane::spinStep(range, 0.2, -1), 0.0);
    EXPECT_DOUBLE_EQ(drovane::spinStep(range, 4.0, -2), 3.0);
}

TEST(NumSpinRules, FormatValue) {
    struct Case {
        double x;
        int decimals;
        bool trim;
        const char* text;
    };
    // Trimming touches the mantissa only: 1.500e-07 becomes 1.5e-07 and its exponent stays whole.
    // With -1 decimals six significant digits remain.
    for (const Case c : {
             Case{1.5, 3, true, "1.5"},
             Case{2.0, 3, true, "2"},
             Case{100.0, 0, true, "100"}, // zeros before the point stay
             Case{1500.0, 2, true, "1500"},
             Case{1.5, 3, false, "1.500"},
             Case{0.1, -1, true, "0.1"},
             Case{1234567.0, -1, true, "1.23457e+06"},
             Case{1.5e-7, 3, true, "1.5e-07"},
             Case{2e-7, 3, true, "2e-07"},
             Case{1.5e-7, 3, false, "1.500e-07"},
             Case{-0.25, 4, true, "-0.25"},
         }) {
        EXPECT_EQ(drovane::spinFormatValue(c.x, c.decimals, c.trim), c.text) << c.x << " " << c.decimals;
    }
}

TEST(NumSpinRules, ExplicitFormatTakesOneDoubleOnly) {
    EXPECT_EQ(drovane::spinFormatExplicit("%6.2lf", 3.14159), "  3.14");
    EXPECT_EQ(drovane::spinFormatExplicit("%.1f %%", 50.0), "50.0 %");
    EXPECT_EQ(drovane::spinFormatExplicit("%+.2e", 1500.0), "+1.50e+03");
    // With printf a %s or %n would take the double for a pointer, so such formats have to be
    // refused before formatting.
    for (const char* bad : {"%s", "%d", "%f %f", "no value", "%n", "%", "%.2f%"}) {
        EXPECT_FALSE(drovane::spinFormatExplicit(bad, 1.0).has_value()) << bad;
    }
}

} // namespace
