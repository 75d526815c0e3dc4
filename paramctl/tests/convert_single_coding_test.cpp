/*
 * Converts words to values and back through srvPrd_wZokusei_Rd and compares the number, the
 * display flags and the step with one table. A row holds either a word to read or a value to
 * write; the optional that is empty becomes a null output pointer, and that tells the call its
 * direction. The function gives back no text, so none is checked.
 */
#include "kestrom/convert.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// The layout of the flags the call returns: bit 0 set, hexadecimal in bit 1, signed in bit 2,
// decimals from bit 8. So dec(1, true) is 0x0105.
constexpr std::uint16_t dec(int decimals, bool isSigned = false, bool hex = false) {
    return static_cast<std::uint16_t>(1 | (hex ? 2 : 0) | (isSigned ? 4 : 0) | (decimals << 8));
}

// The builders below set exactly one of readWord and writeValue. The result field of the other
// side is 0 and is not compared.
struct SingleCase {
    std::string what;
    short attribute;
    std::optional<std::uint16_t> readWord; // word to read and value expected
    double readValue;
    std::optional<double> writeValue; // value to write and word expected
    std::uint16_t writtenWord;
    std::uint16_t flags;
    double step;
};

SingleCase reads(std::string what, short attribute, std::uint16_t word, double value, std::uint16_t flags,
                 double step) {
    return {std::move(what), attribute, word, value, std::nullopt, 0, flags, step};
}

SingleCase writes(std::string what, short attribute, double value, std::uint16_t word, std::uint16_t flags,
                  double step) {
    return {std::move(what), attribute, std::nullopt, 0, value, word, flags, step};
}

// Attribute 13 holds 14 bits with the scale 0.01, 0.1 or 1 in the top two; field 3 reads as 1 as
// well. A write moves to the next scale before the 14 bits are full: 150 would fit as 15000 but
// goes out as 0x4000 | 1500. Attribute 30 does the same with its scales 1 and 10: 12345 becomes
// 1234.5 tens and rounds to 1235.
const std::vector<SingleCase>& singleCases() {
    // Attribute 25 maps 16384 to 10, so 0.5 gives 819.2 and is stored as 819. Attribute 10 uses
    // word 0 for 0.75 and takes other words as they are. Attribute 16 drops the hundredths on a
    // read, 1234 giving 12, while a write keeps them, 0.29 giving 29.
    static const std::vector<SingleCase> cases{
        reads("0: word", 0, 5, 5, dec(0), 1),
        writes("0: truncated", 0, 3.9, 3, dec(0), 1),
        reads("1: step 2", 1, 6, 6, dec(0), 2),
        reads("2: tenths", 2, 15, 1.5, dec(1), 0.1),
        writes("2: tenths", 2, 1.5, 15, dec(1), 0.1),
        writes("3: 0.29 rounds to 29", 3, 0.29, 29, dec(2), 0.01),
        writes("4: thousandths", 4, 1.234, 1234, dec(3), 0.001),
        reads("5: signed hundredths", 5, 0xFFFF, -0.01, dec(2, true), 0.01),
        writes("5: signed hundredths", 5, -0.01, 0xFFFF, dec(2, true), 0.01),
        reads("6: signed tenths", 6, 0xFFF1, -1.5, dec(1, true), 0.1),
        reads("7: signed hundredths", 7, 150, 1.5, dec(2, true), 0.01),
        reads("8: signed thousandths", 8, 0xFC18, -1, dec(3, true), 0.001),
        reads("9: hexadecimal", 9, 0x1A, 26, dec(0, false, true), 1),
        reads("127: hexadecimal", 127, 0x1A, 26, dec(0, false, true), 1),
        reads("10: word 0 is 0.75", 10, 0, 0.75, dec(2), 1),
        reads("10: other words", 10, 3, 3, dec(2), 1),
        writes("10: 0.75 writes 0", 10, 0.75, 0, dec(2), 1),
        writes("10: 3 writes 3", 10, 3, 3, dec(2), 1),
        reads("12: sign and scale", 12, 0x80FA, -2.5, dec(2, true), 0.01),
        writes("12: -2.5", 12, -2.5, 0x80FA, dec(2, true), 0.01),
        writes("12: 50", 12, 50, 0x0400 | 500, dec(2, true), 0.1),
        writes("12: too large clamps", 12, 20000, 0x0FFF, dec(2, true), 10),
        reads("13: scale 0.1", 13, 0x4000 | 1500, 150, dec(2), 0.01),
        reads("13: scale field 3", 13, 0xC000 | 7, 7, dec(2), 0.01),
        writes("13: 150", 13, 150, 0x4000 | 1500, dec(2), 0.1),
        writes("13: 5000", 13, 5000, 0x8000 | 5000, dec(2), 1),
        writes("13: too large clamps", 13, 20000, 0x8000 | 0x3FFF, dec(2), 1),
        writes("13: negative gives 0", 13, -1, 0, dec(2), 0.01),
        reads("16: whole hundreds", 16, 1234, 12, dec(0), 1),
        reads("16: negative", 16, 0xFF9C, -1, dec(0), 1),
        writes("16: 0.29 rounds to 29", 16, 0.29, 29, dec(0), 1),
        reads("25: 10", 25, 16384, 10, dec(1, true), 0.1),
        reads("25: -10", 25, 0xC000, -10, dec(1, true), 0.1),
        writes("25: 10", 25, 10, 16384, dec(1, true), 0.1),
        writes("25: 0.5 rounds", 25, 0.5, 819, dec(1, true), 0.1),
        reads("30: tens", 30, 0x4000 | 5, 50, dec(0), 1),
        reads("30: scale field 2", 30, 0x8005, 5, dec(0), 1),
        writes("30: 9999", 30, 9999, 9999, dec(0), 1),
        writes("30: 12345", 30, 12345, 0x4000 | 1235, dec(0), 10),
        writes("30: too large clamps", 30, 200000, 0x4000 | 0x3FFF, dec(0), 10),
        reads("128: last row", 128, 0x1A, 26, dec(0), 1),
        reads("high byte ignored", 0x0102, 15, 1.5, dec(1), 0.1),
    };
    return cases;
}

TEST(SingleCoding, ConvertsByTable) {
    for (const SingleCase& c : singleCases()) {
        SCOPED_TRACE(c.what);
        double value = -999.0;
        unsigned short word = 0x5555;
        unsigned short flags = 0;
        double step = -1.0;
        // The display data follow the value to write, which is 0.0 for a read. That is why reading
        // 0x4000 | 1500 with attribute 13 expects a step of 0.01, though writing the same 150
        // expects 0.1.
        const short r =
            srvPrd_wZokusei_Rd(c.attribute, 0.0, c.readWord.value_or(0), c.readWord ? &value : nullptr,
                               c.writeValue.value_or(0.0), c.writeValue ? &word : nullptr, &flags, &step, 0);
        EXPECT_EQ(r, 0);
        if (c.readWord) {
            EXPECT_DOUBLE_EQ(value, c.readValue);
        }
        if (c.writeValue) {
            EXPECT_EQ(word, c.writtenWord);
        }
        EXPECT_EQ(flags, c.flags);
        EXPECT_DOUBLE_EQ(step, c.step);
    }
}

// A word and a value are both given, but with no output to fill the call has nothing to report and
// must still return 0.
TEST(SingleCoding, NullPointersAreAllowed) {
    EXPECT_EQ(srvPrd_wZokusei_Rd(3, 0, 1, nullptr, 1, nullptr, nullptr, nullptr, 0), 0);
}

} // namespace
