// The short-field rule's two settings for a newline: below blank (the library's own loads) or ordinary.
#include "kestrom/table.h"
#include "table/fields.h"
#include "table/table_loader.h"
#include "table_fixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using kestrom::table::NewlineRule;

struct NewlineCase {
    const char* name;
    const char* text;
    const char* belowBlank; // the field with the newline below blank, "<end>" when the text ends
    const char* ordinary;   // the field with the newline an ordinary character
};

void PrintTo(const NewlineCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortFieldNewline : public ::testing::TestWithParam<NewlineCase> {};

TEST_P(ShortFieldNewline, EndsTheFieldOnlyWhenBelowBlank) {
    const NewlineCase& c = GetParam();
    const auto shown = [](const kestrom::table::ShortField& f) {
        return f.end ? std::string("<end>") : std::string(f.field);
    };
    EXPECT_EQ(shown(kestrom::table::takeShortField(c.text, 0)), c.belowBlank);
    EXPECT_EQ(shown(kestrom::table::takeShortField(c.text, 0, NewlineRule::Ordinary)), c.ordinary);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortFieldNewline,
                         ::testing::Values(NewlineCase{"insideAField", "ab\ncd,e", "ab", "ab\ncd"},
                                           NewlineCase{"beforeAnyCharacter", "\n12,3", "<end>", "\n12"},
                                           NewlineCase{"afterBlanks", "  \n,3", "<end>", "\n"},
                                           NewlineCase{"carriageReturnStillEnds", "ab\r\ncd", "ab", "ab"},
                                           NewlineCase{"highByteStillEnds", "a\n\xE6\x97\xB6", "a", "a\n"},
                                           NewlineCase{"noNewline", " 7,8", "7", "7"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The loader walks a record's short fields with a cursor; each must come out as the column rule takes
// that column alone, one-character fields (the cursor's quick path) included.
TEST(ColumnCursorShortField, AgreesWithTheColumnRule) {
    const std::string texts[] = {
        "7,8,9", " 7, ,,x,ab, 12 ,", "\n,\x01,\x7F,a\n,b", "\xE6,a\xE6,,\r,1", "0x1F,-,+,.,\t,", " ",
    };
    for (const NewlineRule newline : {NewlineRule::BelowBlank, NewlineRule::Ordinary}) {
        for (const std::string& text : texts) {
            std::string_view cols[16];
            const std::size_t n = kestrom::table::splitColumns(text, cols);
            kestrom::table::ColumnCursor cursor(text, newline);
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(cursor.shortField(), kestrom::table::shortColumn(cols[i], newline))
                    << "column " << i << " of \"" << text << "\", rule " << static_cast<int>(newline);
            }
            EXPECT_FALSE(cursor.complete()); // the last column has no comma after it
        }
    }
}

// A record wrapped just before its maximum column: the newline leads that short field.
class WrappedRecord : public ::testing::Test {
protected:
    WrappedRecord() {
        tabletest::Row row = tabletest::code("0", "07", "Acceleration time 1", "5", "6.00");
        row.max = "\n600";
        text = tabletest::tableText({row});
    }
    std::string text;
};

TEST_F(WrappedRecord, LoaderTakesTheNewlineAsItsOptionSays) {
    for (const auto& [newline, max] :
         {std::pair{NewlineRule::BelowBlank, 0.0}, std::pair{NewlineRule::Ordinary, 600.0}}) {
        auto set = tabletest::newSet();
        kestrom::table::TableLoader loader(*set, false, true, newline);
        loader.load(text);
        ASSERT_EQ(set->nFuncCount, 1);
        EXPECT_STREQ(set->stFunc[0].szName, "F07");
        EXPECT_EQ(set->stFunc[0].dMax, max) << static_cast<int>(newline);
        EXPECT_EQ(set->stFunc[0].dStep, 0.01)
            << static_cast<int>(newline); // the columns after it stay in place
    }
}

TEST_F(WrappedRecord, TheLibrarysLoadKeepsTheNewlineBelowBlank) {
    tabletest::TableFolder folder;
    const std::string path = folder.table("T.fpb", text);
    auto set = tabletest::newSet();
    ASSERT_EQ(srvPrd_ParaIni_XRd(3, 0, set.get(), 1, path.c_str(), 0), 0);
    ASSERT_EQ(set->nFuncCount, 1);
    EXPECT_EQ(set->stFunc[0].dMax, 0.0);
}

} // namespace
