/*
 * Turns values into text in two ways and checks the result: fileValueText with its padded and
 * compact layouts, and the short text of srvPrd_Double_to_Char2. Both read the same flags, with
 * bit 1 for hexadecimal and the decimals in the high byte. Tables pin the layouts; the other tests
 * cover input that gives no text, two threads using different modes, and a changed global locale,
 * which is process-wide state and is put back before anything is checked.
 */
#include "convert/value_text.h"
#include "kestrom/convert.h"

#include <cmath>
#include <gtest/gtest.h>
#include <locale>
#include <string>
#include <thread>

namespace {

using kestrom::fileValueText;
using kestrom::ValueTextMode;

constexpr unsigned short decimals(int d) {
    return static_cast<unsigned short>(1 | (d << 8));
}
constexpr unsigned short hexFlags = 3;

// Padded fills with zeros to six digits, or to seven before the point when there are decimals, and
// sets the minus in front. Compact fills with spaces to seven characters and grows for longer text
// such as 1.500000. Hexadecimal takes the low 16 bits of the whole part, so 0x12345 gives 2345h. A
// number cut to zero keeps its minus, except in compact without decimals, where -0.4 gives 0.
TEST(FileValueText, LaysOutBothModes) {
    struct Case {
        double value;
        unsigned short flags;
        const char* padded;
        const char* compact;
    } const cases[] = {
        {12, decimals(0), "000012", "     12"},
        {5, decimals(0), "000005", "      5"},
        {12.345, decimals(2), "0000012.34", "  12.34"},
        {12.349, decimals(2), "0000012.34", "  12.34"}, // cut, not rounded
        {0.29, decimals(2), "0000000.29", "   0.29"},
        {-1.5, decimals(1), "-0000001.5", "   -1.5"},
        {-0.5, decimals(2), "-0000000.50", "  -0.50"},
        {-0.05, decimals(1), "-0000000.0", "   -0.0"},
        {-12, decimals(0), "-000012", "    -12"},
        {-0.4, decimals(0), "-000000", "      0"},
        {1.5, decimals(6), "0000001.500000", "1.500000"},
        {1234567.5, decimals(1), "1234567.5", "1234567.5"}, // template grows
        {12345678, decimals(0), "12345678", "12345678"},
        {26, hexFlags, "  001Ah", "1Ah"},
        {26.9, hexFlags, "  001Ah", "1Ah"},
        {-1, hexFlags, "  FFFFh", "FFFFh"},
        {0x12345, hexFlags, "  2345h", "2345h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " flags " << c.flags);
        EXPECT_EQ(fileValueText(c.value, c.flags, ValueTextMode::Padded), c.padded);
        EXPECT_EQ(fileValueText(c.value, c.flags, ValueTextMode::Compact), c.compact);
    }
}

TEST(FileValueText, RefusesWhatIsNotANumber) {
    EXPECT_FALSE(fileValueText(std::nan(""), decimals(2), ValueTextMode::Compact));
    EXPECT_FALSE(fileValueText(INFINITY, decimals(0), ValueTextMode::Padded));
}

// A file written on a worker and a print list made on the interface thread each keep their own mode.
TEST(FileValueText, ModesOnTwoThreadsDoNotMix) {
    // Many rounds give calls with different modes a chance to overlap; a mode kept in shared state
    // would then show up as the other layout.
    auto run = [](ValueTextMode mode, const char* expected, bool* ok) {
        for (int i = 0; i < 2000; ++i) {
            if (fileValueText(12.34, decimals(2), mode) != expected) {
                *ok = false;
            }
        }
    };
    // Each thread writes its own flag, and both are read after the joins, so the test adds no data
    // race of its own.
    bool paddedOk = true;
    bool compactOk = true;
    std::thread a(run, ValueTextMode::Padded, "0000012.34", &paddedOk);
    std::thread b(run, ValueTextMode::Compact, "  12.34", &compactOk);
    a.join();
    b.join();
    EXPECT_TRUE(paddedOk);
    EXPECT_TRUE(compactOk);
}

// Seven decimals asked for give five. Hexadecimal keeps 32 bits here, so -1 is 0xFFFFFFFF where
// the file text has FFFFh.
TEST(ValueText, ShortTextByFlags) {
    struct Case {
        double value;
        unsigned short flags;
        const char* text;
    } const cases[] = {
        {1.5, decimals(1), "1.5"},    {1.5, decimals(7), "1.50000"}, {26.7, hexFlags, "0x1A"},
        {-1, hexFlags, "0xFFFFFFFF"}, {-2.5, decimals(0), "-2"},     {0, decimals(3), "0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char out[SRVPRD_VALUE_TEXT_SIZE] = "x";
        EXPECT_EQ(srvPrd_Double_to_Char2(c.value, c.flags, 0, out), 0);
        EXPECT_STREQ(out, c.text);
    }
}

// 1e40 has 41 digits before the point. The buffer must end up empty, because a shortened number
// would look like a real value.
TEST(ValueText, ShortTextRefusesWhatDoesNotFit) {
    char out[SRVPRD_VALUE_TEXT_SIZE] = "x";
    EXPECT_EQ(srvPrd_Double_to_Char2(1e40, decimals(0), 0, out), -1);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(srvPrd_Double_to_Char2(1, decimals(0), 0, nullptr), -1);
}

// Conversions ignore the locale the host program sets for its streams.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(ValueText, IgnoresTheGlobalLocale) {
    // The locale owns the facet and deletes it. A locale combined this way has no name, so making
    // it global affects C++ streams but leaves the C library's locale alone.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    char text[SRVPRD_VALUE_TEXT_SIZE] = "";
    double value = 0;
    srvPrd_wZokusei_XRd(5, 12345, &value, 0, nullptr, nullptr, nullptr, text, 0, 0, 0, 0);
    const auto fileText = fileValueText(1234.5, decimals(1), ValueTextMode::Compact);
    // Put back before the checks, so that their messages and later tests do not run under this
    // locale.
    std::locale::global(previous);
    EXPECT_STREQ(text, "123.45");
    EXPECT_EQ(fileText, " 1234.5");
}

} // namespace
