#include "platform/fixedtext.h"
#include "platform/legacytext.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

constexpr std::string_view kMotorGbk = "\xB5\xE7\xBB\xFA";          // "电机" in GBK
constexpr std::string_view kMotorUtf8 = "\xE7\x94\xB5\xE6\x9C\xBA"; // the same in UTF-8

TEST(LegacyText, FieldTextIsUtf8OrTakenAsGbk) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Output frequency", "Output frequency"},
        {kMotorUtf8, kMotorUtf8},                                   // already UTF-8: kept
        {kMotorGbk, kMotorUtf8},                                    // GBK: converted
        {"No.1 \xB5\xE7\xBB\xFA", "No.1 \xE7\x94\xB5\xE6\x9C\xBA"}, // mixed ASCII and GBK
        {"a\xFF\xFF", "a??"},                                       // neither: ASCII kept, the rest marked
        {"", ""},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(plat::utf8FromFileText(bytes), expected);
    }
    EXPECT_FALSE(plat::gbkToUtf8("\xB5").has_value()); // a lead byte without its second byte
}

TEST(FixedText, CutsOnACharacterBoundaryAndKeepsZerosBehind) {
    plat::FixedText<5> text("abcdef");
    EXPECT_EQ(text.view(), "abcd");
    text.assign(kMotorUtf8); // 6 bytes do not fit in 4: the second character goes whole
    EXPECT_EQ(text.view(), "\xE7\x94\xB5");
    EXPECT_EQ(text.bytes()[3], '\0');
    EXPECT_EQ(text.bytes()[4], '\0');
}

} // namespace
