/*
 * Checks how a set's function codes are grouped into entries and how a choice of groups is carried
 * back. fillGroupEntries makes one entry for each run of codes with the same first letter and
 * decides whether it is listed; applyGroupSelection then copies the entries' selection into the
 * options and onto the codes. The selection lives in the entries between the two calls, so filling
 * must not clear it. Both stop at thirty groups.
 */
#include "params/chart/prmgroupentries.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace drovane;

// Holds only a pointer to the name, so the string must outlive the use of the Code. The defaults
// describe a visible code of level 0.
struct Code {
    const char* name;
    int visible = 1;
    int level = 0;
};

// Copies the names into the records, so the set does not depend on the list afterwards. Indices
// count from 1, and the group code is the first letter of the name.
std::unique_ptr<SPrdPara_Data> setOf(const std::vector<Code>& codes) {
    auto set = std::make_unique<SPrdPara_Data>();
    set->nFuncCount = static_cast<int>(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        SPrdFnc_Data& rec = set->stFunc[i];
        std::strcpy(rec.szName, codes[i].name);
        rec.nIndex = static_cast<int>(i + 1);
        rec.nGroupCode = rec.szName[0];
        rec.bVisible = static_cast<std::uint8_t>(codes[i].visible);
        rec.nAccessLevel = static_cast<std::int16_t>(codes[i].level);
    }
    return set;
}

// The letters of the entries, a '*' after each listed one.
std::string entryText(const GroupEntries& entries, int count) {
    std::string text;
    for (int j = 0; j < count; ++j) {
        text += entries[static_cast<std::size_t>(j)].szLetter;
        text += entries[static_cast<std::size_t>(j)].bListed != 0 ? "*" : "";
    }
    return text;
}

// A run is listed only if a code after its first is visible, so a run of one code never is. The
// level of the first code counts as well: 1 hides the run, -1 does not.
TEST(GroupEntries, RunsOfOneLetterAreListedByLevelAndVisibilityAfterTheirFirstCode) {
    struct Case {
        const char* what;
        std::vector<Code> codes;
        int fixed;
        const char* expected;
    };
    // With a fixed part of 3, entry 0 takes F00, F01 and E00 under the letter F, and E01 and E02
    // form the next entry. With 2, F02 and F03 start a second F entry.
    const Case cases[] = {
        {"three runs", {{"F00"}, {"F01"}, {"E00"}, {"E01"}, {"C00"}, {"C01"}}, 0, "F*E*C*"},
        {"only the first code visible", {{"F00"}, {"F01", 0}, {"E00"}, {"E01"}}, 0, "FE*"},
        {"a run of one code", {{"F00"}, {"E00"}, {"E01"}}, 0, "FE*"},
        {"level 1 hidden, -1 listed", {{"F00", 1, 1}, {"F01"}, {"E00", 1, -1}, {"E01"}}, 0, "FE*"},
        {"a fixed part is entry 0 whatever its letters",
         {{"F00"}, {"F01"}, {"E00"}, {"E01"}, {"E02"}, {"C00"}, {"C01"}},
         3,
         "F*E*C*"},
        {"a run going on past the fixed part is a new entry",
         {{"F00"}, {"F01"}, {"F02"}, {"F03"}, {"E00"}},
         2,
         "F*F*E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto set = setOf(c.codes);
        set->nFixedSel = c.fixed;
        GroupEntries entries{};
        const int count = fillGroupEntries(*set, entries);
        EXPECT_EQ(entryText(entries, count), c.expected);
    }
}

// A to Z and a to j make 36 runs of one code, six more than there are entries. Entry 29 is the
// thirtieth letter: 26 capitals, then a, b, c, d.
TEST(GroupEntries, KeepTheirSelectionAndStopAtThirty) {
    std::vector<Code> codes;
    std::vector<std::string> names;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        names.push_back(std::string(1, letter) + "00");
    }
    for (char letter = 'a'; letter <= 'j'; ++letter) {
        names.push_back(std::string(1, letter) + "00");
    }
    // The pointers are taken in a second loop, once names has stopped growing; a reallocation
    // would move the short strings and leave earlier pointers dangling.
    for (const std::string& name : names) {
        codes.push_back({name.c_str()});
    }
    auto set = setOf(codes);
    GroupEntries entries{};
    // Both marks are set before the fill to tell them apart: bSelected has to survive it, while
    // bListed is worked out again and falls to 0 for a run of one code.
    entries[4].bSelected = 1;
    entries[29].bSelected = 1;
    entries[29].bListed = 1;
    ASSERT_EQ(fillGroupEntries(*set, entries), kGroupEntryCount);
    EXPECT_STREQ(entries[29].szLetter, "d");
    EXPECT_EQ(entries[29].nGroupCode, static_cast<unsigned char>('d'));
    EXPECT_EQ(entries[4].bSelected, 1);
    EXPECT_EQ(entries[29].bSelected, 1);
    EXPECT_EQ(entries[29].bListed, 0);
    EXPECT_EQ(entries[5].bSelected, 0);

    // The choice reaches the set's options and marks, never beyond the thirty options.
    std::array<int, kGroupEntryCount> options{};
    // 7 is neither a set nor a cleared option, so an entry that was not written shows up.
    options.fill(7);
    applyGroupSelection(*set, options, entries, 40);
    EXPECT_EQ(set->nGroupCount, kGroupEntryCount);
    EXPECT_EQ(options[4], 1);
    EXPECT_EQ(options[5], 0);
    EXPECT_EQ(set->nGroupOption[29], 1);
    EXPECT_EQ(set->stFunc[4].bSelected, 1);
    EXPECT_EQ(set->stFunc[5].bSelected, 0);
    EXPECT_EQ(set->stFunc[29].bSelected, 1);
    EXPECT_EQ(set->stFunc[30].bSelected, 0); // past the options: left as it was
}

// With a count of 2, the third entry's selection is ignored: its option keeps the 7, and the code
// of the third run stays unmarked.
TEST(GroupEntries, ACopyBackOfFewerGroupsLeavesTheRestOfTheOptions) {
    auto set = setOf({{"F00"}, {"E00"}, {"C00"}});
    GroupEntries entries{};
    entries[0].bSelected = 1;
    entries[2].bSelected = 1;
    std::array<int, kGroupEntryCount> options{};
    options.fill(7);
    applyGroupSelection(*set, options, entries, 2);
    EXPECT_EQ(options[0], 1);
    EXPECT_EQ(options[1], 0);
    EXPECT_EQ(options[2], 7);
    EXPECT_EQ(set->stFunc[0].bSelected, 1);
    EXPECT_EQ(set->stFunc[1].bSelected, 0);
    EXPECT_EQ(set->stFunc[2].bSelected, 0); // the third run has no option
}

} // namespace
