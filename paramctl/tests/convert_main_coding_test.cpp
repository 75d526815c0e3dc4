/*
 * Converts between 16-bit words and values through srvPrd_wZokusei_XRd and compares the number,
 * the text, the display flags and the step that come back. Most of the work is one table: a row
 * says which way to convert, and the loop passes null for the output of the other way. The low
 * byte of the attribute picks the coding, and n03, u98 and special alter it for some attributes.
 * Further tests cover null outputs, the distance between ratings, reads that are handed a value as
 * well as a word, and the separate query for decimals.
 */
#include "kestrom/convert.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Extra inputs that change the scale or the text of some attributes. At zero, n03 gives attribute
// 22 hundredths, the same as at 50.
struct Setting {
    double n03 = 0.0;
    double u98 = 0.0;
    int special = 0;
};

struct MainCase {
    std::string what;
    short attribute;
    bool write;         // value to word; else word to value
    std::uint16_t word; // word read, or word expected
    double value;       // value written, or value expected
    const char* text;   // text expected; nullptr: the caller's text is kept
    std::uint16_t flags;
    double step;
    Setting setting{};
};

// The builders take their numbers in the order of the conversion: word then value here, value then
// word in writes. The two types convert into each other implicitly, so swapped arguments would
// still compile and give a wrong row.
MainCase reads(std::string what, short attribute, std::uint16_t word, double value, const char* text,
               std::uint16_t flags, double step, Setting s = {}) {
    return {std::move(what), attribute, false, word, value, text, flags, step, s};
}

MainCase writes(std::string what, short attribute, double value, std::uint16_t word, std::uint16_t flags,
                double step, Setting s = {}, const char* text = nullptr) {
    return {std::move(what), attribute, true, word, value, text, flags, step, s};
}

// Builds the flags expected from a call: bit 0 is set in each result, bit 1 marks hexadecimal, bit
// 2 signed, and the decimals start at bit 8. So dec(2, true) is 1 + 4 + 0x200 = 0x0205.
constexpr std::uint16_t dec(int decimals, bool isSigned = false, bool hex = false) {
    return static_cast<std::uint16_t>(1 | (hex ? 2 : 0) | (isSigned ? 4 : 0) | (decimals << 8));
}

// Attributes 12 and 73 keep a sign in bit 15 and a magnitude below it, not two's complement. For
// 12, bits 10 and 11 pick the scale 0.01, 0.1, 1 or 10 and ten bits hold the number: 0x0C05 reads
// as 5 * 10 = 50, and 50 is written as 0x0400 | 500, since 5000 hundredths would not fit ten bits.
// Past the largest scale the number stops at its maximum, so 20000 gives 0x0FFF. Attribute 73 has
// 13 bits and no scale, so 9000 stops at 0x1FFF = 8191.
const std::vector<MainCase>& mainCases() {
    // Attributes 24, 37 and 45 hold an unsigned number in 14 bits and a scale in bits 14 and 15.
    // For 24, 0x45DC is scale field 1 (0.1) with 1500, so 150. n03 shifts the scales of 37: field
    // 0 means 0.1 at 700 but 0.01 at 50, so 500 is written as 5000 or as 0x4000 | 5000. Attributes
    // 11 and 25 take words above 60000 as whole numbers, 60700 being 700; for 11, 60000 itself is
    // still hundredths and reads 600.
    static const std::vector<MainCase> cases{
        reads("5: word 1234", 5, 1234, 12.34, "12.34", dec(2), 0.01),
        reads("1: plain word", 1, 65535, 65535, "65535", dec(0), 1),
        reads("2: signed word", 2, 0xFFFF, -1, "-1", dec(0, true), 1),
        reads("4: signed tenths", 4, 0xFFF6, -1.0, "-1.0", dec(1, true), 0.1),
        reads("8: signed thousandths", 8, 0xFC18, -1.0, "-1.000", dec(3, true), 0.001),
        reads("9: doubled", 9, 50, 100, "100", dec(0), 2),
        reads("10: value text", 10, 7, 7, "7", dec(0), 1),
        reads("11: above 60000", 11, 60700, 700, "700.00", dec(2), 0.01),
        reads("11: hundredths", 11, 5000, 50, "50.00", dec(2), 0.01),
        reads("11: 60000 itself", 11, 60000, 600, "600.00", dec(2), 0.01),
        reads("12: scale 10", 12, 0x0C05, 50, "50", dec(2, true), 0.01),
        reads("12: negative hundredths", 12, 0x80FA, -2.5, "-2.50", dec(2, true), 0.01),
        reads("13: no text", 13, 5, 5, "", dec(0), 1),
        reads("14: hexadecimal", 14, 0x1A, 26, "0x1A", dec(0, false, true), 1),
        reads("19: u98 13", 19, 150, 1.5, "1.50", dec(2, true), 0.01, {.u98 = 13}),
        reads("19: u98 14", 19, 150, 15, "15.0", dec(1, true), 0.1, {.u98 = 14}),
        reads("22: n03 50", 22, 1000, 10, "10.00", dec(2), 0.01, {.n03 = 50}),
        reads("22: n03 700", 22, 1000, 100, "100.0", dec(1), 0.1, {.n03 = 700}),
        reads("24: scale 0.1", 24, 0x45DC, 150, "150.0", dec(1), 0.1),
        reads("24: scale 10", 24, 0xC000 | 2000, 20000, "20000", dec(0), 10),
        reads("37: n03 700 scale 100", 37, 0xC005, 500, "500", dec(0), 100, {.n03 = 700}),
        reads("37: n03 50 scale 0.01", 37, 1234, 12.34, "12.34", dec(2), 0.01, {.n03 = 50}),
        reads("45: scale 0.001", 45, 1234, 1.234, "1.234", dec(3), 0.001),
        reads("25: rating", 25, 700, 7, "007", dec(0), 0),
        reads("25: rating above 60000", 25, 60800, 800, "800", dec(0), 0),
        reads("73: negative", 73, 0x8005, -5, "-5", dec(0, true), 1),
        reads("73: bits 13 and 14 ignored", 73, 0x6005, 5, "5", dec(0, true), 1),
        reads("73: negative zero reads 0", 73, 0x8000, 0, "0", dec(0, true), 1),
        reads("unknown attribute: hexadecimal row", 99, 0x1A, 26, "0x1A", dec(0), 1),
        reads("high byte ignored", 0x0105, 1234, 12.34, "12.34", dec(2), 0.01),
        reads("negative attribute: low byte", -251, 1234, 12.34, "12.34", dec(2), 0.01),
        reads("special 0x84", 5, 0x7FFF, 32767, "OFF", dec(2), 0.01, {.special = 0x84}),
        reads("special 0x81", 1, 0x7FFF, 32767, "999", dec(0), 1, {.special = 0x81}),
        reads("special 0x85: OFF first", 1, 0x7FFF, 32767, "OFF", dec(0), 1, {.special = 0x85}),
        reads("special bit 2 alone", 1, 0x7FFF, 32767, "32767", dec(0), 1, {.special = 0x04}),

        writes("5: 12.34", 5, 12.34, 1234, dec(2), 0.01),
        writes("5: 700 keeps 16 bits", 5, 700, 4464, dec(2), 0.01),
        writes("5: 0.29 rounds to 29", 5, 0.29, 29, dec(2), 0.01),
        writes("1: truncated", 1, 3.7, 3, dec(0), 1),
        writes("1: negative wraps", 1, -1, 0xFFFF, dec(0), 1),
        writes("2: half away from zero", 2, 2.5, 3, dec(0, true), 1),
        writes("2: negative half away from zero", 2, -2.5, 0xFFFD, dec(0, true), 1),
        writes("5: exact half", 5, 0.125, 13, dec(2), 0.01),
        writes("9: half of 5", 9, 5, 3, dec(0), 2),
        writes("11: 700", 11, 700, 60700, dec(2), 0.01),
        writes("11: 12.5", 11, 12.5, 1250, dec(2), 0.01),
        writes("11: 600 is hundredths", 11, 600, 60000, dec(2), 0.01),
        writes("12: -2.5", 12, -2.5, 0x80FA, dec(2, true), 0.01),
        writes("12: 50", 12, 50, 0x0400 | 500, dec(1, true), 0.1),
        writes("12: 500", 12, 500, 0x0800 | 500, dec(0, true), 1),
        writes("12: 5000", 12, 5000, 0x0C00 | 500, dec(0, true), 10),
        writes("12: too large clamps", 12, 20000, 0x0FFF, dec(0, true), 10),
        writes("12: too large negative clamps", 12, -20000, 0x8FFF, dec(0, true), 10),
        writes("19: 0.29 rounds to 29", 19, 0.29, 29, dec(2, true), 0.01, {.u98 = 13}),
        writes("19: u98 20", 19, 1.5, 15, dec(1, true), 0.1, {.u98 = 20}),
        writes("19: negative", 19, -1.5, 0xFF6A, dec(2, true), 0.01),
        writes("22: n03 50", 22, 10, 1000, dec(2), 0.01, {.n03 = 50}),
        writes("24: 150", 24, 150, 0x45DC, dec(1), 0.1),
        writes("24: 20000", 24, 20000, 0xC000 | 2000, dec(0), 10),
        writes("24: 99.99", 24, 99.99, 9999, dec(2), 0.01),
        writes("24: too large clamps", 24, 200000, 0xFFFF, dec(0), 10),
        writes("24: negative gives 0", 24, -5, 0, dec(2), 0.01),
        writes("37: n03 700", 37, 500, 5000, dec(1), 0.1, {.n03 = 700}),
        writes("37: n03 50", 37, 500, 0x4000 | 5000, dec(1), 0.1, {.n03 = 50}),
        writes("45: 1.234", 45, 1.234, 1234, dec(3), 0.001),
        writes("45: 2000", 45, 2000, 0xC000 | 2000, dec(0), 1),
        writes("73: -5", 73, -5, 0x8005, dec(0, true), 1),
        writes("73: too large clamps", 73, 9000, 0x1FFF, dec(0, true), 1),
        writes("73: too large negative clamps", 73, -9000, 0x9FFF, dec(0, true), 1),
        writes("25: 7", 25, 7, 700, dec(0), 0, {}, "007"),
        writes("25: 800", 25, 800, 60800, dec(0), 0, {}, "800"),
        writes("25: 0.29 rounds to 29", 25, 0.29, 29, dec(0), 0),
        writes("special 0x84", 5, 32767, 0x7FFF, dec(2), 0.01, {.special = 0x84}, "OFF"),
        writes("special 0x81", 5, 32767, 0x7FFF, dec(2), 0.01, {.special = 0x81}, "999"),
        writes("unknown attribute", 200, 0x1234, 0x1234, dec(0), 1),
    };
    // The rounding rows sit where a plain cast would go wrong: 0.29 * 100 is 28.999999999999996 in
    // double, which truncates to 28. Attribute 1 does truncate, 3.7 to 3. Attribute 5 keeps the
    // low 16 bits of a large result: 700 * 100 = 70000, less 65536, is 4464.
    return cases;
}

TEST(MainCoding, ConvertsByTable) {
    for (const MainCase& c : mainCases()) {
        SCOPED_TRACE(c.what);
        // No row expects these start values, so an output that is left unset shows up as a
        // mismatch. Attribute 25 also reads step as a direction; -1 is none it knows, hence the 0
        // in its rows.
        double value = -999.0;
        short word = 0x5555;
        unsigned short flags = 0;
        double step = -1.0;
        char text[SRVPRD_VALUE_TEXT_SIZE] = "kept";
        // The output pointer that is set decides the direction. A read passes 0.0 as the value to
        // write, and that 0 decides the display of attribute 12: its rows expect two decimals and
        // a step of 0.01 even where the word has scale 10.
        const short r = c.write
                            ? srvPrd_wZokusei_XRd(c.attribute, 0, nullptr, c.value, &word, &flags, &step,
                                                  text, c.setting.n03, 0, c.setting.u98, c.setting.special)
                            : srvPrd_wZokusei_XRd(c.attribute, c.word, &value, 0.0, nullptr, &flags, &step,
                                                  text, c.setting.n03, 0, c.setting.u98, c.setting.special);
        EXPECT_EQ(r, 0);
        if (c.write) {
            // word is a signed short, so 0xFFFF comes back as -1; the cast brings it to the
            // unsigned form of the table.
            EXPECT_EQ(static_cast<std::uint16_t>(word), c.word);
        } else {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
        // A write leaves the text alone unless it meets a known rating or the special value 32767.
        // That value needs bit 7 of special together with bit 2 for OFF or bit 0 for 999; with
        // both, OFF wins, and bit 2 alone does nothing.
        EXPECT_STREQ(text, c.text != nullptr ? c.text : "kept");
        EXPECT_EQ(flags, c.flags);
        EXPECT_DOUBLE_EQ(step, c.step);
    }
}

// Attribute 23 has display data but no conversion. Both outputs are passed at once and must come
// back as they were, while flags and step are still filled.
TEST(MainCoding, UnconvertedAttributeLeavesValueAndWord) {
    double value = 123.0;
    short word = 77;
    unsigned short flags = 0;
    double step = 0;
    EXPECT_EQ(srvPrd_wZokusei_XRd(23, 500, &value, 9.0, &word, &flags, &step, nullptr, 0, 0, 0, 0), 0);
    EXPECT_EQ(value, 123.0);
    EXPECT_EQ(word, 77);
    EXPECT_EQ(flags, dec(2, true));
    EXPECT_DOUBLE_EQ(step, 0.01);
}

// With both output pointers null the call just tells how valueIn would be shown. For attribute 24,
// 5000 needs scale 1, since 5000 / 0.1 = 50000 exceeds 14 bits (16383); that leaves no decimals
// and a step of 1.
TEST(MainCoding, DisplayDataWithoutConversionFollowTheInputValue) {
    struct Case {
        short attribute;
        double valueIn;
        std::uint16_t flags;
        double step;
    } const cases[] = {
        {24, 0, dec(2), 0.01},       {24, 5000, dec(0), 1}, {12, 0, dec(2, true), 0.01},
        {12, 50, dec(1, true), 0.1}, {22, 0, dec(2), 0.01}, {3, 0, dec(1), 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        unsigned short flags = 0;
        double step = 0;
        EXPECT_EQ(srvPrd_wZokusei_XRd(c.attribute, 0, nullptr, c.valueIn, nullptr, &flags, &step, nullptr, 0,
                                      0, 0, 0),
                  0);
        EXPECT_EQ(flags, c.flags);
        EXPECT_DOUBLE_EQ(step, c.step);
    }
    EXPECT_EQ(srvPrd_wZokusei_XRd(5, 1, nullptr, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0), 0);
}

// For attribute 25 step is input and output: it goes in as a direction, 1 for the next higher
// rating and 2 for the next lower, and comes back as the distance. From 800, direction 1 gives 100
// (to 900) and 2 gives 50 (to 750). The result is 0 at either end of the ratings, for a value that
// is no rating, such as 8, and for direction 3.
TEST(MainCoding, RatingStepSkipsEqualNeighbours) {
    struct Case {
        double value;
        double direction;
        double step;
        const char* text;
    } const cases[] = {
        {7, 1, 3, "007"},    {7, 2, 2, "007"},     {800, 1, 100, "800"}, {800, 2, 50, "800"},
        {750, 1, 50, "750"}, {900, 2, 100, "900"}, {0, 1, 1, "F07"},     {1, 2, 1, "001"},
        {0, 2, 0, "F07"},    {1100, 1, 0, "1100"}, {7, 3, 0, "007"},     {8, 1, 0, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " direction " << c.direction);
        for (const bool write : {false, true}) {
            // Set again for each call, because the call before it has overwritten the direction
            // with its result.
            double step = c.direction;
            char text[SRVPRD_VALUE_TEXT_SIZE] = "kept";
            short word = 0;
            double value = 0;
            unsigned short flags = 0;
            // Encodes the value the way attribute 25 does: 7 becomes 700, while 750 becomes 60750.
            const auto w = static_cast<unsigned short>(c.value > 600 ? c.value + 60000 : c.value * 100);
            if (write) {
                srvPrd_wZokusei_XRd(25, 0, nullptr, c.value, &word, &flags, &step, text, 0, 0, 0, 0);
            } else {
                srvPrd_wZokusei_XRd(25, w, &value, 0, nullptr, &flags, &step, text, 0, 0, 0, 0);
            }
            EXPECT_DOUBLE_EQ(step, c.step);
            // When no rating matches, a read leaves an empty text but a write leaves the buffer as
            // it was, so one row expects two results.
            const bool unmatchedRead = !write && std::string(c.text) == "kept";
            EXPECT_STREQ(text, unmatchedRead ? "" : c.text);
            EXPECT_EQ(flags, dec(0));
        }
    }
}

// What a read gives back, by the outputs a caller reads.
struct ReadOutputs {
    // The start values stay for an output the read does not set, so two reads that both skip it
    // still compare equal.
    double value = -999.0;
    std::string text;
    unsigned short flags = 0;
    double step = -1.0;
    // Doubles are compared exactly. The text is a std::string so that contents, not addresses, are
    // compared.
    bool operator==(const ReadOutputs&) const = default;
};

// n03 and u98 are fixed at 700 and 14, under which attributes 22 and 19 work in tenths.
ReadOutputs readWith(short attribute, std::uint16_t word, double valueIn, int special) {
    ReadOutputs out;
    char text[SRVPRD_VALUE_TEXT_SIZE] = "kept";
    srvPrd_wZokusei_XRd(attribute, word, &out.value, valueIn, nullptr, &out.flags, &out.step, text, 700, 0,
                        14, special);
    out.text = text;
    return out;
}

// A page reads every value by its word alone: a value handed along with the word changes nothing of what
// the read gives, but the display of the sign-and-scale attribute, which always follows the value.
TEST(MainCoding, AReadTakesOnlyTheSignAndScaleDisplayFromTheValueGiven) {
    constexpr short kSignAndScale = 12;
    // Words chosen for different codings: zero, a plain number, 32767 for the special texts, a
    // negative number with scale 10 for attribute 12, and a word above 60000 for 11 and 25.
    constexpr std::array<std::uint16_t, 5> kWords{0x0000, 0x1234, 0x7FFF, 0x8C05, 60700};
    for (short attribute = 0; attribute < 256; ++attribute) {
        for (const std::uint16_t word : kWords) {
            for (const int special : {0, 0x84}) {
                const ReadOutputs plain = readWith(attribute, word, 0.0, special);
                for (const double valueIn : {7.0, 50.0, 5000.0, 32767.0, -2.5}) {
                    SCOPED_TRACE(testing::Message() << attribute << " word " << word << " value " << valueIn
                                                    << " special " << special);
                    ReadOutputs expected = plain;
                    // Just flags and step are replaced, by those of a call without outputs for the
                    // same valueIn; value and text must still match the plain read. The call has
                    // to repeat the 700, 14 and special of readWith to be comparable.
                    if (attribute == kSignAndScale) {
                        srvPrd_wZokusei_XRd(attribute, 0, nullptr, valueIn, nullptr, &expected.flags,
                                            &expected.step, nullptr, 700, 0, 14, special);
                    }
                    EXPECT_EQ(readWith(attribute, word, valueIn, special), expected);
                }
            }
        }
    }
}

// The query gets no value, so attributes 12, 24 and 45 give the decimals of their finest scale: 2,
// 2 and 3. For 22 the limit lies between n03 600, still two decimals, and 601, one.
TEST(MainCoding, DecimalsByAttribute) {
    struct Case {
        short attribute;
        double n03;
        short decimals;
    } const cases[] = {
        {3, 0, 1},   {4, 0, 1},    {5, 0, 2}, {6, 0, 2},  {12, 0, 2},     {13, 0, 2},
        {24, 0, 2},  {7, 0, 3},    {8, 0, 3}, {45, 0, 3}, {22, 600, 2},   {22, 601, 1},
        {23, 50, 2}, {37, 700, 1}, {1, 0, 0}, {25, 0, 0}, {0x0105, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        EXPECT_EQ(srvPrd_wDecimalPoint_XRd(c.attribute, c.n03), c.decimals);
    }
}

} // namespace
