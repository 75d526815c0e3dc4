/*
 * Checks the number conversions of the flat interface. The packed tests go both ways: a value is
 * packed into bytes, compared with the expected bytes, and read back as a number and as text. The
 * refusal tests fill their outputs with marker values first, because which outputs a failed call
 * leaves alone is part of what they check. The last tests cover whole numbers, group letters and
 * the debug call.
 */
#include "kestrom/convert.h"
#include "kestrom/result.h"

#include <array>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Places the count of decimals in the second byte and sets the lowest bit: decimals(2) is 0x201.
constexpr int decimals(int d) {
    return 1 | (d << 8);
}

// Returns only the bytes that the width uses: one leading byte plus half a byte per digit, so 4
// for width 6 and 5 for width 8. Width 16 also has 5. The 0xEE filling makes a byte that was not
// written visible in the comparison.
Bytes pack(double value, int flags, int width) {
    Bytes out(5, 0xEE);
    EXPECT_EQ(srvPrd_Double_to_Bcd(value, flags, width, out.data()), 0);
    out.resize(width == 16 ? 5 : static_cast<std::size_t>(1 + width / 2));
    return out;
}

TEST(Bcd, PacksAndReadsBack) {
    // For widths 6 and 8, the first byte holds the decimals in its high half and 1 for a negative
    // value in its low half: -1.5 with one decimal gives 0x11 and the digits 000015. Surplus
    // decimals are cut, not rounded, so 12.349 packs as 12.34. Width 16 is a 32-bit integer with
    // the high byte first, and 3e9 is limited to INT_MAX.
    struct Case {
        double value;
        int flags;
        int width;
        Bytes bytes;
        double readBack;
        const char* text; // nullptr for the binary width
    } const cases[] = {
        {12.34, decimals(2), 6, {0x20, 0x00, 0x12, 0x34}, 12.34, "  012.34"},
        {12.34, decimals(2), 8, {0x20, 0x00, 0x00, 0x12, 0x34}, 12.34, "  00012.34"},
        {-1.5, decimals(1), 6, {0x11, 0x00, 0x00, 0x15}, -1.5, "- 0001.5"},
        {123456, decimals(0), 6, {0x00, 0x12, 0x34, 0x56}, 123456, " 123456"},
        {12, decimals(0), 8, {0x00, 0x00, 0x00, 0x00, 0x12}, 12, "  0000012"},
        {0.123456, decimals(6), 6, {0x60, 0x12, 0x34, 0x56}, 0.123456, " .123456"},
        {12.349, decimals(2), 6, {0x20, 0x00, 0x12, 0x34}, 12.34, "  012.34"},
        {26, 3, 6, {0x00, 0x00, 0x00, 0x26}, 26, "  00026"}, // BCD is decimal whatever the flags
        {-2, 0, 16, {0x00, 0xFF, 0xFF, 0xFF, 0xFE}, -2, nullptr},
        {305419896.9, 0, 16, {0x00, 0x12, 0x34, 0x56, 0x78}, 305419896, nullptr},
        {3e9, 0, 16, {0x00, 0x7F, 0xFF, 0xFF, 0xFF}, INT_MAX, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " width " << c.width);
        const Bytes bytes = pack(c.value, c.flags, c.width);
        EXPECT_EQ(bytes, c.bytes);
        double value = 0;
        EXPECT_EQ(srvPrd_Bcd_to_Double(bytes.data(), c.width, &value), 0);
        EXPECT_DOUBLE_EQ(value, c.readBack);
        // The text starts with the sign or a blank, and a leading zero digit becomes a blank while
        // later zeros stay: the digits 001234 with two decimals give "  012.34".
        if (c.text != nullptr) {
            char text[12] = "x";
            EXPECT_EQ(srvPrd_Bcd_to_DoubleChar(bytes.data(), c.width, text), 0);
            EXPECT_STREQ(text, c.text);
        }
    }
}

// Widths 4 and 10 do not exist, and the digits have to fit with their decimals: 12345.6 with two
// decimals needs the seven digits 1234560, one more than width 6 holds. Every refusal must leave
// the output bytes as they were.
TEST(Bcd, RefusesWidthsAndDigitsThatDoNotFit) {
    std::array<unsigned char, 5> out{0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    const std::array<unsigned char, 5> untouched = out;
    EXPECT_EQ(srvPrd_Double_to_Bcd(1, decimals(0), 10, out.data()), SRVPRD_ERR_BCD_DIGITS);
    EXPECT_EQ(srvPrd_Double_to_Bcd(1, decimals(0), 4, out.data()), SRVPRD_ERR_BCD_DIGITS);
    EXPECT_EQ(srvPrd_Double_to_Bcd(1234567, decimals(0), 6, out.data()), SRVPRD_ERR_BCD_DIGITS);
    EXPECT_EQ(srvPrd_Double_to_Bcd(12345.6, decimals(2), 6, out.data()), SRVPRD_ERR_BCD_DIGITS);
    EXPECT_EQ(srvPrd_Double_to_Bcd(0, decimals(7), 6, out.data()), SRVPRD_ERR_BCD_DIGITS);
    EXPECT_EQ(out, untouched);
    EXPECT_EQ(srvPrd_Double_to_Bcd(1, decimals(0), 6, nullptr), SRVPRD_ERR_GENERAL);

    // The first byte claims seven decimals, but width 6 has only six digits.
    const unsigned char sevenDecimals[] = {0x70, 0x12, 0x34, 0x56};
    double value = 5;
    EXPECT_EQ(srvPrd_Bcd_to_Double(sevenDecimals, 6, &value), SRVPRD_ERR_BCD_DIGITS);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(srvPrd_Bcd_to_Double(sevenDecimals, 10, &value), SRVPRD_ERR_BCD_DIGITS);
    char text[12] = "x";
    EXPECT_EQ(srvPrd_Bcd_to_DoubleChar(sevenDecimals, 6, text), SRVPRD_ERR_BCD_DIGITS);
    // The text is emptied on a refusal, while the number above keeps its 5.
    EXPECT_STREQ(text, "");
    EXPECT_EQ(srvPrd_Bcd_to_DoubleChar(sevenDecimals, 16, text), SRVPRD_ERR_BCD_DIGITS);
    EXPECT_EQ(srvPrd_Bcd_to_Double(nullptr, 6, &value), SRVPRD_ERR_GENERAL);
}

// Here the call fails but still stores a value, unlike a refused width. The digits before the bad
// one keep their place against the decimal point: 12345F with two decimals and the minus mark
// gives -1234.5, and 123A56 without decimals gives 123, not 123000.
TEST(Bcd, NonDecimalDigitKeepsTheValueReadUpToIt) {
    struct Case {
        Bytes bytes;
        double value;
    } const cases[] = {
        {{0x00, 0x12, 0x3A, 0x56}, 123},
        {{0x21, 0x12, 0x34, 0x5F}, -1234.5},
        {{0x00, 0xA1, 0x00, 0x00}, 0},
        {{0x00, 0x00, 0x1E, 0x05}, 1}, // "E" is a digit here, never an exponent
    };
    for (const Case& c : cases) {
        double value = 99;
        EXPECT_EQ(srvPrd_Bcd_to_Double(c.bytes.data(), 6, &value), SRVPRD_ERR_BCD_DIGITS);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

// Each decimal digit becomes one hexadecimal digit, and the sign is applied afterwards. 79999999
// is the largest value that fits, since 0x80000000 is beyond a 32-bit int. A refused value leaves
// the 7 in place.
TEST(Bcd, IntegerDigitsAsHexadecimal) {
    struct Case {
        int value;
        short result;
        int out;
    } const cases[] = {
        {1234, 0, 0x1234},  {-12, 0, -0x12},   {0, 0, 0},         {79999999, 0, 0x79999999},
        {80000000, -26, 7}, {INT_MIN, -26, 7}, {INT_MAX, -26, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        int out = 7;
        EXPECT_EQ(srvPrd_int_to_Bcd(c.value, &out), c.result);
        EXPECT_EQ(out, c.out);
    }
}

// Runs through all 256 char values; the position in letters gives the expected entry in codes.
// Case matters: U is 11 and u is 250. The starting value 200 is no valid code, so it shows that an
// unknown letter leaves the output alone.
TEST(GroupCode, EveryLetter) {
    const std::string letters = "FECPHAoSMLrUJyWXZbdqiunK";
    const int codes[] = {0,  1,  2,  3,  4,  5,  6,  7,   8,   9,   10,  11,
                         13, 14, 15, 16, 17, 18, 19, 248, 249, 250, 251, 253};
    for (int c = -128; c < 128; ++c) {
        const char letter = static_cast<char>(c);
        unsigned char code = 200;
        const auto pos = letters.find(letter);
        SCOPED_TRACE(c);
        if (c != 0 && pos != std::string::npos) {
            EXPECT_EQ(srvPrd_getAdrH(letter, &code), 0);
            EXPECT_EQ(code, codes[pos]);
        } else {
            EXPECT_EQ(srvPrd_getAdrH(letter, &code), -1);
            EXPECT_EQ(code, 200);
        }
    }
    EXPECT_EQ(srvPrd_getAdrH('F', nullptr), -1);
}

TEST(DebugOutput, DoesNothing) {
    EXPECT_EQ(srvPrd_fprintf("%d", 1), 0);
}

} // namespace
