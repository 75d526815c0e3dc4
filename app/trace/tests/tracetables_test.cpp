// The code tables of the trace and the rules of its conversion formulas.
#include "trace/scope/tracetables.h"

#include <gtest/gtest.h>

namespace {

using namespace drovane;

// Checks the code tables, the formula parser and the number formatting, all free functions without
// shared state. A code outside its table gives a fixed fallback, such as 50 ms for sample period 8
// or -1. timeBaseOfSettings may also correct the record passed to it. replaceNmax yields text that
// the parser accepts: "Nmax/4000:2" with 600 becomes "600/4000:2", a factor of 0.15 with two
// decimals.
TEST(TraceTables, PeriodsAndTimeSpansWithTheirFallBacks) {
    EXPECT_EQ(samplePeriodMs(0), 1);
    EXPECT_EQ(samplePeriodMs(7), 200);
    EXPECT_EQ(samplePeriodMs(8), 50);
    EXPECT_EQ(samplePeriodMs(-1), 50);

    EXPECT_EQ(timeBaseMs(false, 0), 1000);
    EXPECT_EQ(timeBaseMs(false, 15), 3600000);
    EXPECT_EQ(timeBaseMs(true, 0), 100);
    EXPECT_EQ(timeBaseMs(true, 13), 600000);
    EXPECT_EQ(timeBaseMs(true, 14), 1000);

    // A real-time record with a code beyond its table goes back to code 0; a triggered one keeps its code.
    TraceSettings s;
    s.nTimeBaseCode = 20;
    EXPECT_EQ(timeBaseOfSettings(s), 1000);
    EXPECT_EQ(s.nTimeBaseCode, 0);
    s.nMode = 1;
    s.nTimeBaseCode = 14;
    EXPECT_EQ(timeBaseOfSettings(s), 1000);
    EXPECT_EQ(s.nTimeBaseCode, 14);
    s.nTimeBaseCode = 3;
    EXPECT_EQ(timeBaseOfSettings(s), 1000);
}

TEST(TraceTables, ConversionFormulas) {
    struct Case {
        std::string_view formula;
        double factor;
        int decimals;
    };
    // A zero divisor gives factor 0 but keeps the decimals, whereas a leading '0' drops both.
    const Case cases[] = {
        {"600/4000:2", 0.15, 2}, {"1/10:1", 0.1, 1}, {"0", 0.0, 0}, {"0.5/1:1", 0.0, 0}, // '0' first: none
        {"50/20000", 0.0025, 0}, {"3/0:2", 0.0, 2},  {"7", 7.0, 0}, {"", 0.0, 0},
    };
    for (const auto& c : cases) {
        const ConversionFormula f = parseConversionFormula(c.formula);
        EXPECT_DOUBLE_EQ(f.factor, c.factor) << c.formula;
        EXPECT_EQ(f.decimals, c.decimals) << c.formula;
    }
}

TEST(TraceTables, NmaxIsReplacedInTheTextWithinItsField) {
    EXPECT_EQ(replaceNmax("Nmax/4000:2", 600, 32), "600/4000:2");
    EXPECT_EQ(replaceNmax("Nmax", 1500, 32), "1500") << "without a divisor the value still replaces it";
    EXPECT_EQ(replaceNmax("2*Nmax/Nmax", 50, 32), "2*50/50");
    // The field size counts the terminator, so a size of 8 leaves seven characters.
    EXPECT_EQ(replaceNmax("Nmax/4000:2", 123456, 8), "123456/");
}

TEST(TraceTables, FixedDecimals) {
    EXPECT_EQ(formatFixedDecimals(150.0, 2), "150.00");
    // -1.25 is an exact tie in binary and rounds to the even digit.
    EXPECT_EQ(formatFixedDecimals(-1.25, 1), "-1.2");
    EXPECT_EQ(formatFixedDecimals(7.6, 0), "8");
    // Decimals are held within 0 to 9: -3 acts as 0, 40 as 9.
    EXPECT_EQ(formatFixedDecimals(1.5, -3), "2");
    EXPECT_EQ(formatFixedDecimals(1.0, 40), "1.000000000");
}

} // namespace
