// The field rules' quick paths: plain decimal fields read where they are taken, and a line's commas found
// a word at a time. Each must give what the general rule gives.
#include "table/fields.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kestrom::table::anyNumberField;
using kestrom::table::anyValueField;
using kestrom::table::numberField;
using kestrom::table::valueField;

std::uint64_t bitsOf(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

TEST(PlainDecimalFields, ReadAsTheGeneralRulesReadThem) {
    const char* const fields[] = {
        "0",
        "7",
        "12",
        "-3",
        "+42",
        "-0",
        "-0.0",
        "0.50",
        "-.5",
        "5.",
        ".",
        "-",
        "+",
        "",
        "1.2.3",
        "12abc",
        "1e5",
        "1.5e3",
        "0x1F",
        "-0x1F",
        " 7",
        "7 ",
        "--5",
        "+-5",
        "-+5",
        "nan.5",
        "inf",
        "1,5",
        "\x80\x35", // a high byte, then a digit
        "123456789012345",
        "1234567890123456",
        "-999999999999999",
        "0.000000000000001",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775809",
        "99999999999999999999",
        "123456789012.345",
        "1234567890123.4567",
    };
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        EXPECT_EQ(numberField(field), anyNumberField(field));
        EXPECT_EQ(bitsOf(valueField(field)), bitsOf(anyValueField(field)))
            << valueField(field) << " against " << anyValueField(field);
    }
}

// The columns as a plain search for each comma gives them.
std::vector<std::string_view> columnsByFind(std::string_view text, std::size_t most) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (out.size() + 1 < most) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            break;
        }
        out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    out.push_back(text.substr(start));
    return out;
}

template <std::size_t N>
void expectSplitAsFind(std::string_view text) {
    std::string_view cols[N];
    const std::size_t n = kestrom::table::splitColumns(text, cols);
    const auto expected = columnsByFind(text, N);
    ASSERT_EQ(n, expected.size()) << "\"" << text << "\" into " << N;
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(cols[i].data(), expected[i].data()) << "column " << i << " of \"" << text << "\"";
        EXPECT_EQ(cols[i], expected[i]) << "column " << i << " of \"" << text << "\"";
    }
}

// Commas on both sides of every word boundary, runs of them, the last column taking the rest, and bytes
// that differ from a comma in one bit (a flag must not spill over to its neighbour).
TEST(SplitColumns, FindsTheCommasAsASearchDoes) {
    std::vector<std::string> texts = {"", ",", ",,,,,,,,,,,,,,,,,,", "abc", "\xAC\x2D\x2E\x0C,\xAC", "1,2,3"};
    for (std::size_t at = 0; at < 20; ++at) {
        std::string one(20, 'x');
        one[at] = ',';
        texts.push_back(one);
        std::string two(20, '\x2D');
        two[at] = ',';
        two[19 - at] = ',';
        texts.push_back(two);
        texts.push_back(std::string(at, ',') + "tail");
    }
    texts.push_back("1,0,00,Title,Titel,Help\nmore,help,0,0,0,3,1,-   KK,0,0,1,0,1,0,1,0,0,$");
    for (const std::string& text : texts) {
        expectSplitAsFind<1>(text);
        expectSplitAsFind<3>(text);
        expectSplitAsFind<8>(text);
        expectSplitAsFind<14>(text);
        expectSplitAsFind<23>(text);
    }
}

} // namespace
