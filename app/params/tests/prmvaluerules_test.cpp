/*
 * Checks the rules between a typed text and a stored value: accepting an entry, showing a value,
 * stepping with the spin buttons and rounding to the shown digits. The tables share two record
 * builders and vary the bSpecial flags, the attribute, the limits and the hexadecimal mode.
 * Accepting and showing should agree on the special texts, because a shown text is typed back or
 * stepped from.
 */
#include "params/chart/prmvaluerules.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using namespace drovane;

// A code in use: attribute 1 (whole numbers, step 1) within 5 .. 400 unless a case says otherwise.
SPrdFnc_Data codeOf(std::uint8_t special, int attribute = 1, double low = 5, double high = 400) {
    // The other fields stay 0, so a code is decimal and has no special value until a case asks for
    // one.
    SPrdFnc_Data rec{};
    std::strcpy(rec.szName, "F07");
    rec.wDispFlags = 1;
    rec.wAttribute = static_cast<std::uint16_t>(attribute);
    rec.bSpecial = special;
    rec.dMin = low;
    rec.dMax = high;
    return rec;
}

// The limits 0 to 0xFFFF span one 16-bit word, so 10000 (65536) is the first hexadecimal entry
// above the maximum.
SPrdFnc_Data hexCode(std::uint8_t special = 0) {
    SPrdFnc_Data rec = codeOf(special, 1, 0, 0xFFFF);
    rec.bHex = 1;
    return rec;
}

// An empty optional marks refusal, since any number, 0 and -1 included, can be a valid stored
// value.
constexpr std::optional<double> kRefused = std::nullopt;

TEST(ValueRules, OkTakesTheSpecialTextOfBitTwoAndNumbersWithinTheLimits) {
    struct Case {
        SPrdFnc_Data rec;
        const char* text;
        std::optional<double> stored;
    };
    // Bit 0x80 gives the code the special value 32767, and bit 0x04 chooses its text: OFF when
    // set, 999 when clear. OFF matches in either case with blanks around it, but 999.0 is read as
    // a number and exceeds 400. Bit 0x02 admits 0 below the minimum. [P] stands for -1 under
    // attribute 75 alone, and only if the limits allow -1.
    const Case cases[] = {
        {codeOf(0x84), "OFF", 32767},
        {codeOf(0x84), "off", 32767},
        {codeOf(0x84), " Off ", 32767},
        {codeOf(0x84), "999", kRefused},
        {codeOf(0x84), "-", kRefused},
        {codeOf(0x84), "abc", kRefused},
        {codeOf(0x84), "0", kRefused},
        {codeOf(0x84), "120", 120},
        {codeOf(0x84), "401", kRefused},
        {codeOf(0x81), "999", 32767},
        {codeOf(0x81), "OFF", kRefused},
        {codeOf(0x81), "off", kRefused},
        {codeOf(0x81), "999.0", kRefused},
        {codeOf(0x81), "-", kRefused},
        {codeOf(0x81), "abc", kRefused},
        {codeOf(0x81), "0", kRefused},
        {codeOf(0x81), "120", 120},
        {codeOf(0x81), "401", kRefused},
        {codeOf(0x03), "OFF", kRefused},
        {codeOf(0x03), "999", kRefused},
        {codeOf(0x03), "-", kRefused},
        {codeOf(0x03), "abc", kRefused},
        {codeOf(0x03), "0", 0},
        {codeOf(0x03), "-0", 0},
        {codeOf(0x03), "120", 120},
        {codeOf(0x03), "401", kRefused},
        {codeOf(0x86), "0", 0},
        {codeOf(0x86), "OFF", 32767},
        {codeOf(0x00), "OFF", kRefused},
        {codeOf(0x00), "999", kRefused},
        {codeOf(0x00), "-", kRefused},
        {codeOf(0x00), "abc", kRefused},
        {codeOf(0x00), "0", kRefused},
        {codeOf(0x00), " 1.2e2 ", 120},
        {codeOf(0x00), "400", 400},
        {codeOf(0x00), "5", 5},
        {codeOf(0x00), "4.99", kRefused},
        {codeOf(0x00), "", kRefused},
        {codeOf(0x00), "12abc", kRefused},
        {codeOf(0x00), "nan", kRefused},
        {codeOf(0x00), "inf", kRefused},
        {codeOf(0x00), "1 2", kRefused},
        {hexCode(), "1F", 31},
        {hexCode(), "0x1f", 31},
        {hexCode(), " 0X1F ", 31},
        {hexCode(), "zz", kRefused},
        {hexCode(), "", kRefused},
        {hexCode(), "0x", kRefused},
        {hexCode(), "-1", kRefused},
        {hexCode(), "10000", kRefused},
        {hexCode(0x84), "OFF", 32767},
        {codeOf(0, 75, -1, 100), "[P]", -1},
        {codeOf(0, 75, 0, 100), "[P]", kRefused},
        {codeOf(0, 75, -1, 100), "-1", -1},
        {codeOf(0, 1, -1, 100), "[P]", kRefused},
    };
    // The message spells out flags, attribute and mode, because the same text appears in many rows
    // with different outcomes.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "flags 0x" << std::hex << int{c.rec.bSpecial} << " attribute " << std::dec
                     << c.rec.wAttribute << " hex " << int{c.rec.bHex} << " \"" << c.text << "\"");
        EXPECT_EQ(acceptValueText(c.rec, c.text), c.stored);
    }
}

TEST(ValueRules, TextOfAValue) {
    struct Case {
        SPrdFnc_Data rec;
        double value;
        const char* text;
    };
    // The special value is looked at before the number format, so even a hexadecimal code shows
    // OFF for 32767. With 0x03 bit 0x80 is clear and the plain number appears. Attributes 3, 5 and
    // 7 show one, two and three decimals, and hexadecimal drops the fraction: 31.9 gives 0x1F.
    const Case cases[] = {
        {codeOf(0x84), 32767, "OFF"},   {codeOf(0x86), 32767, "OFF"},   {codeOf(0x81), 32767, "999"},
        {codeOf(0x83), 32767, "999"},   {codeOf(0x03), 32767, "32767"}, {codeOf(0x84), 400, "400"},
        {codeOf(0, 75), -1, "[P]"},     {codeOf(0, 75), 5, "5"},        {codeOf(0, 1), -1, "-1"},
        {codeOf(0, 1), 12, "12"},       {codeOf(0, 3), 12.3, "12.3"},   {codeOf(0, 5), 1.5, "1.50"},
        {codeOf(0, 7), 0.123, "0.123"}, {hexCode(), 31, "0x1F"},        {hexCode(), 31.9, "0x1F"},
        {hexCode(0x84), 32767, "OFF"},  {hexCode(), 0, "0x0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatValueText(c.rec, c.value, {}), c.text);
    }
}

TEST(ValueRules, SpinStepsTheTypedText) {
    // The sign runs against intuition: a negative delta raises the value.
    constexpr int kUp = -1;
    constexpr int kDown = 1;
    struct Case {
        const char* what;
        SPrdFnc_Data rec;
        const char* text;
        int delta;
        bool changed;
        const char* shown; // the text after the step when it changed
        double value;
        bool beep;
    };
    // A code not in use refuses to step: the text stays and the beep sounds.
    SPrdFnc_Data unused = codeOf(0);
    unused.wDispFlags = 0;
    // The special value sits one step above the maximum: 400 up gives OFF, and OFF down gives 400.
    // With bit 0x02, 0 sits one step below the minimum: 5 down gives 0, and 0 up gives 5. Other
    // steps are held at the limits with a beep, so 999 under 0x84 is a plain number, steps to 998
    // and ends at 400.
    const Case cases[] = {
        {"special value up stays", codeOf(0x84), "OFF", kUp, false, "", 0, false},
        {"special value down goes to the maximum", codeOf(0x84), "off", kDown, true, "400", 400, false},
        {"maximum up goes to the special value", codeOf(0x84), "400", kUp, true, "OFF", 32767, false},
        {"above the maximum up too", codeOf(0x81), "500", kUp, true, "999", 32767, false},
        {"maximum down is an ordinary step", codeOf(0x84), "400", kDown, true, "399", 399, false},
        {"999 down with bit 2 clear", codeOf(0x81), "999", kDown, true, "400", 400, false},
        {"999 is a number with bit 2 set", codeOf(0x84), "999", kDown, true, "400", 400, true},
        {"bit 1: minimum down goes to 0", codeOf(0x03), "5", kDown, true, "0", 0, false},
        {"bit 1: below the minimum down goes to 0", codeOf(0x03), "3", kDown, true, "0", 0, false},
        {"bit 1: 0 down stays", codeOf(0x03), "0", kDown, false, "", 0, false},
        {"bit 1: 0 up goes to the minimum", codeOf(0x03), "0", kUp, true, "5", 5, false},
        {"bit 1: above the minimum down is ordinary", codeOf(0x03), "6", kDown, true, "5", 5, false},
        {"bit 1: 0 up with minimum 0 is ordinary", codeOf(0x03, 1, 0, 400), "0", kUp, true, "1", 1, false},
        {"bit 1: below the minimum up is held", codeOf(0x03), "2", kUp, true, "5", 5, true},
        {"up", codeOf(0), "120", kUp, true, "121", 121, false},
        {"down", codeOf(0), "120", kDown, true, "119", 119, false},
        {"held at the minimum", codeOf(0), "5", kDown, true, "5", 5, true},
        {"held at the maximum", codeOf(0), "400", kUp, true, "400", 400, true},
        {"a step of 0.1", codeOf(0, 3, 0, 100), "12.3", kUp, true, "12.4", 12.4, false},
        {"hexadecimal", hexCode(), "0x1F", kUp, true, "0x20", 32, false},
        {"no number", codeOf(0), "abc", kUp, false, "", 0, true},
        {"an empty text", codeOf(0x84), "", kDown, false, "", 0, true},
        {"a code not in use", unused, "120", kUp, false, "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A held step reports both a change and a beep, so the two flags are checked separately.
        const SpinOutcome out = spinValue(c.rec, c.text, c.delta, {});
        EXPECT_EQ(out.changed, c.changed);
        EXPECT_EQ(out.beep, c.beep);
        // Without a change the row's text and value are only fillers, so they are not compared.
        if (c.changed) {
            EXPECT_EQ(out.text, c.shown);
            // A tolerance is needed because 12.3 + 0.1 is not exact in binary.
            EXPECT_NEAR(out.value, c.value, 1e-9);
        }
    }
}

TEST(ValueRules, RoundsToWhatTheCodeShows) {
    EXPECT_DOUBLE_EQ(roundToShown(codeOf(0, 5), 1.234, {}), 1.23);
    // Slightly above the half, because 1.235 itself has no exact binary form and could round
    // either way.
    EXPECT_DOUBLE_EQ(roundToShown(codeOf(0, 5), 1.235001, {}), 1.24);
    EXPECT_DOUBLE_EQ(roundToShown(codeOf(0, 1), 7.6, {}), 8);
    // Hexadecimal codes cut the fraction where decimal ones round: 31.9 becomes 31, while 7.6
    // above becomes 8.
    EXPECT_DOUBLE_EQ(roundToShown(hexCode(), 31.9, {}), 31);
    // A negative value must come back as it is and not wrap to 0xFFFF.
    EXPECT_DOUBLE_EQ(roundToShown(hexCode(), -1, {}), -1);
}

} // namespace
