/*
 * Checks the text helpers: cutting and validating UTF-8, copying into fixed buffers, comparing
 * without regard to case, and turning numbers into text and back. Most tests walk a local table of
 * inputs and expected results and add the input to the failure message. Number parsing comes in
 * two manners: the leading forms read as far as the text makes sense and give 0 when nothing does,
 * while the others refuse a text that is not wholly a number. The last test repeats number work
 * under a locale with a decimal comma, set by its fixture for the whole process.
 */
#include "platform/text.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <locale>
#include <optional>
#include <utility>

namespace {

struct CutCase {
    std::string_view text;
    // A limit in bytes for utf8FitLength, but a count of characters for utf8CharsLength.
    std::size_t maxBytes;
    std::size_t expected;
};

TEST(Text, Utf8FitLengthNeverSplitsACharacter) {
    // The limit is moved back to the start of a character it would split: in "a" plus a 3-byte
    // character, 3 bytes end inside the character, so only 1 fits. Malformed bytes are not
    // grouped, so a cut between them is allowed.
    const CutCase cases[] = {
        {"abc", 2, 2},
        {"a\xC3\xA9", 2, 1}, // 2-byte character cut
        {"a\xC3\xA9", 3, 3},
        {"a\xE4\xB8\xAD", 3, 1}, // 3-byte character cut
        {"a\xE4\xB8\xAD", 4, 4},
        {"a\xF0\x9F\x98\x80", 4, 1}, // 4-byte character cut
        {"a\xF0\x9F\x98\x80", 5, 5},
        {"\xE4\xB8\xAD\xE6\x96\x87", 5, 3},
        {"a\x80\x80", 2, 2}, // stray continuation bytes count singly
        {"a\xE4\xB8", 2, 2}, // truncated sequence counts singly
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::utf8FitLength(c.text, c.maxBytes), c.expected) << c.text << " max " << c.maxBytes;
    }
}

TEST(Text, Utf8CharsLengthCountsCharactersNotBytes) {
    // The results are byte lengths: two Chinese characters take 6 bytes. One literal is split
    // before "b" because a hex escape takes in all hex digits that follow, and b is one.
    const CutCase cases[] = {
        {"abc", 2, 2},
        {"\xE4\xB8\xAD\xE6\x96\x87x", 2, 6},
        {"a\xF0\x9F\x98\x80"
         "b",
         2, 5},
        {"\xE4\xB8\xAD", 5, 3}, // fewer characters than asked
        {"a\x80\x80", 2, 2},    // stray continuation bytes count singly
        {"\xE4\xB8", 1, 1},     // truncated sequence counts singly
        {"abc", 0, 0},
        {"", 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::utf8CharsLength(c.text, c.maxBytes), c.expected) << c.text << " max " << c.maxBytes;
    }
}

TEST(Text, IsValidUtf8) {
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"plain", true},
        {"\xE4\xB8\xAD\xE6\x96\x87", true}, // two Chinese characters
        {"\xF0\x9F\x98\x80", true},         // outside the basic plane
        {"a\x80", false},                   // stray continuation byte
        {"a\xE4\xB8", false},               // truncated sequence
        {"\xC0\xAF", false},                // overlong form
        {"\xED\xA0\x80", false},            // surrogate
        {"\xF4\x90\x80\x80", false},        // above U+10FFFF
        {"\xFF", false},
    };
    for (const auto& [text, valid] : cases) {
        // PrintToString escapes the malformed bytes, which keeps the failure message readable.
        EXPECT_EQ(plat::isValidUtf8(text), valid) << testing::PrintToString(text);
    }
}

TEST(Text, CopyBoundedTerminatesAndLeavesEmptyBufferAlone) {
    char buf[4] = {'x', 'x', 'x', 'x'};
    // A buffer of size 0 has no room even for the terminator, so nothing may be written; the x
    // filled in before shows it.
    EXPECT_EQ(plat::copyBounded(std::span<char>(buf, 0), "abc"), 0u);
    EXPECT_EQ(buf[0], 'x');
    // Of 4 bytes one is for the terminator. The 3 left would take "ab" and one byte of the
    // character, so the copy stops at 2.
    EXPECT_EQ(plat::copyBounded(buf, "ab\xE4\xB8\xAD"), 2u);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(plat::bufferText(buf), "ab");
    const char unterminated[3] = {'a', 'b', 'c'};
    // Without a terminator the text ends with the array, and nothing is read past it.
    EXPECT_EQ(plat::bufferText(unterminated), "abc");
    EXPECT_EQ(plat::copyBounded(buf, std::string_view()), 0u); // a default view has no data pointer
    EXPECT_STREQ(buf, "");
}

TEST(Text, CaseInsensitiveCompare) {
    EXPECT_TRUE(plat::iequals("KORV.SET", "korv.set"));
    EXPECT_FALSE(plat::iequals("KORV.SET", "KORV.SE"));
    EXPECT_LT(plat::icompare("abc", "ABD"), 0);
    // Only ASCII letters change case; the bytes of ä pass through as they are.
    EXPECT_EQ(plat::toUpperAscii("Fpc.ä"), "FPC.ä");
    EXPECT_EQ(plat::toLowerAscii("Copy ADAPTER Ä"), "copy adapter Ä");
}

struct LeadingIntCase {
    std::string_view text;
    int expected;
};

TEST(Text, ParseLeadingInt) {
    // Leading blanks and one sign are skipped, and a digit must follow the sign directly, so "- 5"
    // gives 0. Numbers out of range stop at the limits of int. "\t-0x1" is read as -0 and ends at
    // the x, as there is no hex here.
    const LeadingIntCase cases[] = {{"12ms", 12},  {"abc", 0},
                                    {"-7", -7},    {" 42", 42},
                                    {"+3", 3},     {"", 0},
                                    {"- 5", 0},    {"99999999999", 2147483647},
                                    {"\t-0x1", 0}, {"-99999999999", -2147483647 - 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(plat::parseLeadingInt(c.text), c.expected) << c.text;
    }
}

struct LeadingDoubleCase {
    std::string_view text;
    double expected; // the compiler's correctly rounded reading of the same digits
};

// Short plain decimals take a quicker way than the others; both must give the correctly rounded double.
TEST(Text, ParseHexNumberTakesOnlyAWholeNumber) {
    struct Case {
        const char* text;
        std::size_t maxDigits;
        std::optional<unsigned long long> value;
    };
    // Outer blanks and a 0x prefix are allowed, but digits must follow and nothing else may.
    // Sixteen digits fill 64 bits exactly. With maxDigits 8, a ninth digit makes the text refused,
    // not cut.
    const Case cases[] = {
        {"1F", 16, 0x1F},
        {" 0x1f ", 16, 0x1F},
        {"0X00ff", 16, 0xFF},
        {"ffffffffffffffff", 16, ~0ULL},
        {"12345678", 8, 0x12345678},
        {"123456789", 8, std::nullopt},
        {"", 16, std::nullopt},
        {"0x", 16, std::nullopt},
        {"zz", 16, std::nullopt},
        {"-1", 16, std::nullopt},
        {"1 2", 16, std::nullopt},
        {"1fg", 16, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::parseHexNumber(c.text, c.maxDigits), c.value) << c.text;
    }
}

TEST(Text, ParseLeadingDoubleRoundsCorrectly) {
    // 9007199254740993 is 2^53 + 1, which no double can hold. It lies midway between
    // 9007199254740992 and 9007199254740994, and rounding to even picks the lower one.
    const LeadingDoubleCase cases[] = {
        {"0.1", 0.1},
        {"0.3", 0.3},
        {"2.675", 2.675},
        {"123456789012345", 123456789012345.0},
        {"12345.6789012345", 12345.6789012345},
        {"0.000000000000001", 0.000000000000001},
        {"1234567890123456", 1234567890123456.0}, // 16 digits
        {"9007199254740993", 9007199254740993.0}, // beyond 2^53
        {"0.30000000000000004", 0.30000000000000004},
        {"1e3", 1000.0},
        {"2.5E-1x", 0.25},
        {"1.2.3", 1.2},
        {".5", 0.5},
        {"5.", 5.0},
        {" \t+7.25kW", 7.25},
        {"-40.00,", -40.0},
        {"", 0.0},
        {".", 0.0},
        {"+-1", 0.0},
    };
    for (const auto& c : cases) {
        // Compared exactly and not within a tolerance, since an error in the last bit is what this
        // test looks for.
        EXPECT_EQ(plat::parseLeadingDouble(c.text), c.expected) << c.text;
    }
    // -0.0 compares equal to 0.0, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(plat::parseLeadingDouble("-0.0")));
}

// Numbers must not follow a process locale with a decimal comma.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // setlocale returns null for a locale that is not installed; the first one that can be set
        // is enough.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                return;
            }
        }
        GTEST_SKIP()
            << "no locale with a decimal comma is installed (scripts/setup.sh generates de_DE.UTF-8)";
    }
    // The locale belongs to the whole process and would otherwise stay in force for the tests that
    // run later.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(DecimalCommaLocale, NumberTextIsCLocale) {
    EXPECT_EQ(plat::formatFixed(1234.5, 2), "1234.50");
    EXPECT_EQ(plat::formatFixed(-0.25, 1), "-0.2"); // round half to even, as printf does
    EXPECT_EQ(plat::formatFixed(3.0, 0), "3");
    EXPECT_EQ(plat::formatInt(-42), "-42");
    EXPECT_EQ(plat::formatHex(0x2a), "2A");
    EXPECT_EQ(plat::formatHex(0x2a, 4), "002A");
    EXPECT_EQ(plat::formatHexLower(0xAB), "ab");
    EXPECT_EQ(plat::parseDouble(" 1.5 "), 1.5);
    // With this locale in force, a parser that followed it would accept the comma and return 1.5.
    EXPECT_FALSE(plat::parseDouble("1,5").has_value());
    EXPECT_EQ(plat::parseLeadingDouble("2.75Hz"), 2.75);
    EXPECT_EQ(plat::parseLeadingDouble("-0.5"), -0.5);
    EXPECT_EQ(plat::parseLeadingDouble("x"), 0.0);
    EXPECT_EQ(plat::parseInteger("+17"), 17);
    EXPECT_FALSE(plat::parseInteger("17a").has_value());
}

} // namespace
