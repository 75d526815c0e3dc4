// Queries and small changes on a loaded set.
#include "kestrom/paramset.h"
#include "kestrom/query.h"
#include "kestrom/table.h"
#include "platform/text.h"
#include "table_fixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tabletest::code;
using tabletest::Row;

// Builds a row whose unit text carries the category: a dash, 25 blanks, then the category, so it
// begins at offset 26. Moving that offset would change what the category queries see, even though
// the row still loads.
Row categorized(std::string group, std::string number, std::string category, std::string readOnly = "0") {
    Row r = code(std::move(group), std::move(number), "t");
    r.unit = std::string("-").append(25, ' ') + category;
    r.readOnly = std::move(readOnly);
    return r;
}

// Each test gets its own fixture object, so a test may alter the set without affecting the next
// one. Codes are addressed from 1 in row order, and the group column decides the letter: "0" gives
// F, "1" gives E and "2" gives C, so row 5 is C01.
class SetQuery : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<Row> rows = {
            categorized("0", "07", "KK", "1"), // 1
            categorized("0", "08", "NN"),      // 2
            categorized("1", "01", "DDX"),     // 3
            categorized("1", "02", "NN"),      // 4
            categorized("2", "01", "DDX"),     // 5
            categorized("2", "02", "XYZ"),     // 6
            code("2", "03", ""),               // 7: not in use
        };
        // The table goes through the real loader instead of being filled in by hand. A failed load
        // is fatal here, and the test body is then not run on an empty set.
        const std::string path = folder.table("T.fpb", tabletest::tableText(rows));
        ASSERT_EQ(srvPrd_ParaIni_XRd(3, 0, set.get(), 0, path.c_str(), 0), 0);
    }

    tabletest::TableFolder folder;
    std::unique_ptr<SPrdPara_Data> set = tabletest::newSet();
};

TEST_F(SetQuery, FindsCodesByExactName) {
    EXPECT_EQ(srvPrd_Func_Get(set.get(), "F07"), 1);
    EXPECT_EQ(srvPrd_Func_Get(set.get(), "C03"), 7);
    // The match is case-sensitive and needs the whole name, so neither a lower-case letter nor a
    // prefix finds a code.
    EXPECT_EQ(srvPrd_Func_Get(set.get(), "f07"), -1);
    EXPECT_EQ(srvPrd_Func_Get(set.get(), "F0"), -1);
    EXPECT_EQ(srvPrd_Func_Get(set.get(), nullptr), -1);
    EXPECT_EQ(srvPrd_Func_Get(nullptr, "F07"), -1);
    // C01 sits at index 5 and its record is still in the array. Lowering the count to 3 hides it
    // because the search stops at the count.
    set->nFuncCount = 3;
    EXPECT_EQ(srvPrd_Func_Get(set.get(), "C01"), -1); // only codes in use
}

// Code 1 is the read-only one. The refusal -41 applies for model kinds 0 to 6, and the same code
// passes with 0 for the kinds tried outside that range. An index outside 1 to 7 gives -1.
TEST_F(SetQuery, ReadOnlyCheckByModelKind) {
    EXPECT_EQ(srvPrd_Fnc_Chk(set.get(), 1), -41);
    EXPECT_EQ(srvPrd_Fnc_Chk(set.get(), 2), 0);
    for (const int kind : {0, 6}) {
        set->nModelKind = kind;
        EXPECT_EQ(srvPrd_Fnc_Chk(set.get(), 1), -41) << kind;
    }
    for (const int kind : {7, 21, -1}) {
        set->nModelKind = kind;
        EXPECT_EQ(srvPrd_Fnc_Chk(set.get(), 1), 0) << kind;
    }
    EXPECT_EQ(srvPrd_Fnc_Chk(set.get(), 0), -1);
    EXPECT_EQ(srvPrd_Fnc_Chk(set.get(), 8), -1);
    EXPECT_EQ(srvPrd_Fnc_Chk(nullptr, 1), -1);
}

TEST_F(SetQuery, CategoryNumberOfACode) {
    const std::vector<std::pair<int, int>> want = {{1, 0}, {2, 1}, {3, 8}, {6, 100}, {7, 100}};
    for (const auto& [index, category] : want) {
        // Starting from -5, which is no expected category, shows whether the call really wrote its
        // result. An unknown category such as "XYZ" is a success with 100, while a bad index
        // returns -1 and leaves the output alone.
        int got = -5;
        EXPECT_EQ(srvPrd_Para_No_Skubun_Rd(set.get(), index, &got), 0);
        EXPECT_EQ(got, category) << index;
    }
    int untouched = -5;
    EXPECT_EQ(srvPrd_Para_No_Skubun_Rd(set.get(), 8, &untouched), -1);
    EXPECT_EQ(srvPrd_Para_No_Skubun_Rd(set.get(), 0, &untouched), -1);
    EXPECT_EQ(untouched, -5);
    EXPECT_EQ(srvPrd_Para_No_Skubun_Rd(set.get(), 1, nullptr), -1);
}

// One search with its expected return value and expected output index. The index matters on
// failure too, because the two kinds of failure treat it differently.
struct SearchCase {
    int category;
    int fromEnd;
    int result;
    int index;
};

// GoogleTest finds this overload through the argument's type and uses it to name the case in
// failure messages, in place of a dump of its bytes.
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << "category " << c.category << " fromEnd " << c.fromEnd;
}

// Joins the loaded set with a test parameter, so the table is loaded anew for each case.
class CategorySearch : public SetQuery, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(CategorySearch, FindsTheFirstCodeOfACategory) {
    const SearchCase& c = GetParam();
    int index = -5;
    EXPECT_EQ(srvPrd_Para_Skubun_No_Rd(set.get(), c.category, c.fromEnd, &index), c.result);
    EXPECT_EQ(index, c.index);
}

// Codes 2 and 4 are "NN", codes 3 and 5 are "DDX". Category 8 obeys fromEnd and moves from 3 to 5,
// but category 1 stays at 2 where a backward search would give 4. A valid category without a code
// writes index 0; an invalid one writes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CategorySearch,
                         ::testing::Values(SearchCase{1, 0, 0, 2},   // first "NN"
                                           SearchCase{1, 1, 0, 2},   // forwards whatever fromEnd says
                                           SearchCase{8, 0, 0, 3},   // first "DDX"
                                           SearchCase{8, 1, 0, 5},   // last "DDX"
                                           SearchCase{2, 0, -1, 0},  // no "DD": failure, index 0
                                           SearchCase{9, 1, -1, 0},  // no "DDY" from the end either
                                           SearchCase{14, 0, -1, -5} // not a category: index untouched
                                           ));

TEST_F(SetQuery, SubTitleAndValueStringChecks) {
    // The old text makes an empty result visible as a write, since an untouched buffer would still
    // read "xyz".
    char out[4] = "xyz";
    EXPECT_EQ(srvPrd_Para_SubTile_Rd(set.get(), 1, out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(srvPrd_Para_SubTile_Rd(set.get(), 7, out), -6);
    EXPECT_EQ(srvPrd_Para_SubTile_Rd(set.get(), 8, out), -1);
    EXPECT_EQ(srvPrd_Para_SubTile_Rd(set.get(), 1, nullptr), -1);

    // The second number must lie in 1 to 8, and the text must not be empty. Code 7 is accepted
    // here although it is not in use, unlike in the subtitle call above, which answers -6 for it.
    EXPECT_EQ(srvPrd_Para_ValueString_Rd(set.get(), 1, 1, "a"), 0);
    EXPECT_EQ(srvPrd_Para_ValueString_Rd(set.get(), 7, 8, "a"), 0);
    EXPECT_EQ(srvPrd_Para_ValueString_Rd(set.get(), 8, 1, "a"), -1);
    EXPECT_EQ(srvPrd_Para_ValueString_Rd(set.get(), 1, 0, "a"), -1);
    EXPECT_EQ(srvPrd_Para_ValueString_Rd(set.get(), 1, 9, "a"), -1);
    EXPECT_EQ(srvPrd_Para_ValueString_Rd(set.get(), 1, 1, ""), -1);
    EXPECT_EQ(srvPrd_Para_ValueString_Rd(set.get(), 1, 1, nullptr), -1);
}

TEST_F(SetQuery, CommentAndFileName) {
    const std::string fits(2047, 'c');
    EXPECT_EQ(srvPrd_Para_FileCmt_Wt(set.get(), fits.c_str()), 0);
    EXPECT_EQ(srvPrd_Para_FileCmt_Wt(set.get(), (fits + "d").c_str()), -1);
    // Filled with a non-zero byte so that the comparison holds only if the read call writes the
    // terminator itself. The comment read back is the 2047-character one, which shows that the
    // refused longer text did not replace it.
    std::vector<char> out(SRVPRD_COMMENT_SIZE, 'x');
    EXPECT_EQ(srvPrd_Para_FileCmt_Rd(set.get(), out.data()), 0);
    EXPECT_EQ(std::string(out.data()), fits);
    EXPECT_EQ(srvPrd_Para_FileCmt_Wt(set.get(), nullptr), -1);
    EXPECT_EQ(srvPrd_Para_FileCmt_Rd(set.get(), nullptr), -1);

    const std::string name(259, 'n');
    EXPECT_EQ(srvPrd_Para_FileName_Chg(set.get(), name.c_str()), 0);
    EXPECT_EQ(plat::bufferText(set->szFileName), name);
    EXPECT_EQ(srvPrd_Para_FileName_Chg(set.get(), (name + "x").c_str()), -1); // refused, not cut
    EXPECT_EQ(srvPrd_Para_FileName_Chg(set.get(), ""), -1);
    EXPECT_EQ(srvPrd_Para_FileName_Chg(set.get(), nullptr), -1);
    // After three refusals the earlier name is still whole, so a caller can go on using the set
    // when a rename fails.
    EXPECT_EQ(plat::bufferText(set->szFileName), name);
}

// The copy is byte for byte and takes over the pointers, not what they point to. Both sets then
// share one group list and one work area, so these must outlive both. Copying a set onto itself is
// allowed and succeeds.
TEST_F(SetQuery, CopyRefersToTheSameGroupListAndWorkArea) {
    std::vector<SPrdGrp_Data> list(4);
    int work = 0;
    set->pGroupList = list.data();
    set->pWorkArea = &work;
    auto copy = tabletest::newSet();
    EXPECT_EQ(srvPrd_Parameter_Copy(set.get(), copy.get()), 0);
    EXPECT_EQ(std::memcmp(copy.get(), set.get(), sizeof *set), 0);
    EXPECT_EQ(copy->pGroupList, list.data());
    EXPECT_EQ(srvPrd_Parameter_Copy(set.get(), set.get()), 0);
    EXPECT_EQ(srvPrd_Parameter_Copy(nullptr, copy.get()), -1);
    EXPECT_EQ(srvPrd_Parameter_Copy(set.get(), nullptr), -1);
}

TEST_F(SetQuery, GroupNameIsEmptyWithoutItsString) {
    // A missing group name is reported as success with an empty string, so the buffer starts with
    // text that must disappear.
    char out[SRVPRD_GROUP_NAME_SIZE] = "stale";
    EXPECT_EQ(srvPrd_StdSyp_GrpNmae_Rd(set.get(), 3, out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(srvPrd_StdSyp_GrpNmae_Rd(set.get(), 3, nullptr), -1);
}

struct SelectionCase {
    const char* name;
    int fixed;
    int groupCount;
    std::vector<int> options;
    std::vector<int> selected; // per code 1..7, starting from all marks at 5
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

class TransferSelection : public SetQuery, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(TransferSelection, MarksTheCodesOfTheChosenGroups) {
    const SelectionCase& c = GetParam();
    set->nFixedSel = c.fixed;
    set->nGroupCount = c.groupCount;
    // Option i belongs to the i-th run of codes with the same letter, counted from 0: entry 0 is
    // F, entry 1 is E and entry 2 is C.
    for (std::size_t i = 0; i < c.options.size(); ++i) {
        set->nGroupOption[i] = c.options[i];
    }
    for (int i = 0; i < set->nFuncCount; ++i) {
        // The marks start at 5, a value the call never gives in these cases, to tell "set to 0"
        // from "left alone". With two groups and options 1, 0, 1, F becomes 1, E becomes 0, and C
        // keeps 5 because its run lies beyond the group count.
        set->stFunc[i].bSelected = 5;
    }
    EXPECT_EQ(srvPrd_Para_setMaruMflg(set.get()), 0);
    for (int i = 0; i < set->nFuncCount; ++i) {
        EXPECT_EQ(set->stFunc[i].bSelected, c.selected[static_cast<std::size_t>(i)]) << "code " << i + 1;
    }
}

// Runs of the fixture: F (codes 1, 2), E (3, 4), C (5, 6, 7).
INSTANTIATE_TEST_SUITE_P(
    Cases, TransferSelection,
    ::testing::Values(
        SelectionCase{"AllGroups", 0, 3, {1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}},
        SelectionCase{"MiddleGroupOnly", 0, 3, {0, 1, 0}, {0, 0, 1, 1, 0, 0, 0}},
        SelectionCase{"RunsBeyondTheGroupCountKeepTheirMarks", 0, 2, {1, 0, 1}, {1, 1, 0, 0, 5, 5, 5}},
        SelectionCase{"FixedSelectionStartsAtEntryOne", 3, 3, {0, 0, 1}, {1, 1, 1, 0, 1, 1, 1}},
        SelectionCase{"GroupCountAboveThirtyIsThirty", 0, 99, {0, 1, 0}, {0, 0, 1, 1, 0, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ShortField, NullAndArgumentChecks) {
    char field[256];
    EXPECT_EQ(srvPrd_YukouChar_Get(nullptr, field), nullptr);
    char text[] = "12";
    EXPECT_EQ(srvPrd_YukouChar_Get(text, nullptr), nullptr);
    EXPECT_EQ(srvPrd_Para_setMaruMflg(nullptr), -1);
}

// The text is a std::string so that cases can hold built-up long fields, and the expected position
// is an offset because each run works on its own copy.
struct FieldCase {
    const char* name;
    std::string text;
    std::string field;
    long next; // offset of the result in the text; -1 for null
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortFieldRule : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ShortFieldRule, TakesOneField) {
    const FieldCase& c = GetParam();
    std::string text = c.text;
    // Room for the longest field of 255 characters and its terminator. The fill with 'x' makes a
    // missing terminator show up as a wrong field.
    char field[256];
    std::memset(field, 'x', sizeof field);
    const char* next = srvPrd_YukouChar_Get(text.data(), field);
    EXPECT_EQ(std::string(field), c.field);
    EXPECT_EQ(next == nullptr ? -1L : static_cast<long>(next - text.data()), c.next);
}

// For "  0x1F," the two blanks are skipped, the field covers offsets 2 to 5, the comma is at 6 and
// the result is 7. A control character is not stepped over: "ab\ncd" returns offset 2, and a
// further call from there gives null, which ends a reading loop. A field over 255 characters is
// cut, but the result still lies behind its comma at 301, so the next field is read correctly.
INSTANTIATE_TEST_SUITE_P(Cases, ShortFieldRule,
                         ::testing::Values(FieldCase{"FieldAndComma", "12,34", "12", 3},
                                           FieldCase{"LeadingBlanks", "  0x1F,", "0x1F", 7},
                                           FieldCase{"CommaIsAnEmptyField", ",34", "", 1},
                                           FieldCase{"BlanksBeforeACommaAreAnEmptyField", "   ,34", "", 4},
                                           FieldCase{"TrailingBlanksStay", "7 ,", "7 ", 3},
                                           FieldCase{"ControlCharacterEndsTheField", "ab\ncd", "ab", 2},
                                           FieldCase{"ControlCharacterFirstEndsTheText", "\nab", "", -1},
                                           FieldCase{"EmptyTextEnds", "", "", -1},
                                           FieldCase{"BlanksAloneEnd", "   ", "", -1},
                                           FieldCase{"HighByteEndsTheText", "\xE6\x97\xB6,1", "", -1},
                                           FieldCase{"LongFieldKeeps255", std::string(300, 'a') + ",b",
                                                     std::string(255, 'a'), 301},
                                           FieldCase{"FieldAtTheEnd", "end", "end", 3}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
