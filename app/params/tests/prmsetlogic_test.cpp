/*
 * Checks the decisions taken over a whole parameter set: which groups an option mask selects,
 * whether edits are still unsent, how codes fall into groups, where a custom list ends, and the
 * error and date texts. Most tests build a small set from code names, change a few fields and read
 * the answer back. One test also passes a group choice through the transfer library's own
 * selection, because both must number the groups alike.
 */
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "params/document/prmsetlogic.h"
#include "testsupport/languagescope.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace drovane;

// A set of codes named by names, every code in use.
std::unique_ptr<SPrdPara_Data> setOf(const std::vector<const char*>& names) {
    // The new set is zeroed, so each code starts unselected, unchanged and without a transfer
    // mark. The caller must keep the number of names within stFunc and each name within szName, as
    // neither is checked here.
    auto set = std::make_unique<SPrdPara_Data>();
    set->nFuncCount = static_cast<int>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SPrdFnc_Data& rec = set->stFunc[i];
        std::strcpy(rec.szName, names[i]);
        // Codes are numbered from 1 while the array starts at 0.
        rec.nIndex = static_cast<int>(i + 1);
        rec.wDispFlags = 1;
    }
    return set;
}

TEST(OptionMask, SelectsTheGroupsOfItsBits) {
    struct Case {
        const char* text;
        long mask;
        std::vector<int> selected;
    };
    std::vector<int> every(SRVPRD_GROUP_OPTIONS);
    for (int i = 0; i < SRVPRD_GROUP_OPTIONS; ++i) {
        every[static_cast<std::size_t>(i)] = i;
    }
    // The text is hexadecimal and bit i selects group i: 5 is binary 101, so groups 0 and 2. A
    // blank text gives -1, whose bits are all set, and so selects every group.
    const Case cases[] = {
        {"", -1, every}, {"  ", -1, every}, {"5", 5, {0, 2}}, {"1F", 0x1F, {0, 1, 2, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseOptionMask(c.text), c.mask);
        auto set = std::make_unique<SPrdPara_Data>();
        // The options start at 0 in a new set, so a nonzero one can only come from this call.
        applyOptionMask(*set, parseOptionMask(c.text));
        std::vector<int> selected;
        for (int i = 0; i < SRVPRD_GROUP_OPTIONS; ++i) {
            if (set->nGroupOption[i] != 0) {
                selected.push_back(i);
            }
        }
        EXPECT_EQ(selected, c.selected);
    }
}

TEST(AnyChanged, CountsEditsAndCodesAWriteFailedToSend) {
    struct Case {
        const char* what;
        int changed;
        int mark;
        std::uint16_t dispFlags;
        bool expected;
    };
    // A mark counts as unsent work only if a write tried the code and failed, as with -73 or the
    // stop-only error. Marks for absent, read-only or protected codes and for refused file values
    // do not count, and a code not in use is ignored even when edited.
    const Case cases[] = {
        {"untouched", 0, 0, 1, false},
        {"edited", 1, 0, 1, true},
        {"absent after a read", 0, 1, 1, false},
        {"read-only, never sent", 0, SRVPRD_ERR_READ_ONLY, 1, false},
        {"protected, never sent", 0, SRVPRD_ERR_PROTECTED, 1, false},
        {"a file's value refused", 0, SRVPRD_MARK_FILE_VALUE, 1, false},
        {"refused by the drive", 0, -73, 1, true},
        {"stop-only while running", 0, SRVPRD_ERR_STOP_ONLY, 1, true},
        {"edited but not in use", 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto set = setOf({"F00", "F01"});
        // The second code carries the state, so the answer is right only if the scan goes past the
        // untouched first one.
        set->stFunc[1].bChanged = c.changed;
        set->stFunc[1].nTransferMark = c.mark;
        set->stFunc[1].wDispFlags = c.dispFlags;
        EXPECT_EQ(IsAnyChanged(*set), c.expected);
    }
}

TEST(GroupChoice, TheFirstCodeOfARunDecides) {
    // A new letter starts a new group, so these five codes form three: F, E and C.
    auto set = setOf({"F00", "F01", "E00", "E01", "C00"});
    set->stFunc[0].bSelected = 1;
    set->stFunc[2].bSelected = 0; // group 2's first code
    set->stFunc[3].bSelected = 1; // does not count
    set->stFunc[4].bSelected = 1;
    const GroupChoice choice = groupChoiceOf(*set);
    EXPECT_EQ(choice.count, 3);
    EXPECT_FALSE(choice.all);
    EXPECT_EQ(choice.flags[0], 1);
    EXPECT_EQ(choice.flags[1], 0);
    EXPECT_EQ(choice.flags[2], 1);
}

// The choice read from a set, handed back to the transfer selection, selects the same codes: the fixed
// codes are group 0 wherever the letters change.
TEST(GroupChoice, NumbersTheGroupsAsTheTransferSelectionDoes) {
    struct Case {
        const char* what;
        int fixed;
        std::vector<int> selected; // bSelected of F00 F01 F02 E00 E01 C00
        int count;
        std::vector<int> flags;
    };
    // The first nFixedSel codes form group 0, and the letters split the rest. With 2 fixed codes
    // the groups are F00 F01, F02, E00 E01 and C00, hence four; with 4 fixed codes E00 joins group
    // 0 and E01 starts the next one.
    const Case cases[] = {
        {"no fixed codes", 0, {1, 1, 1, 0, 0, 1}, 3, {1, 0, 1}},
        {"fixed codes inside a run", 2, {1, 1, 0, 1, 1, 0}, 4, {1, 0, 1, 0}},
        {"fixed codes over two letters", 4, {1, 1, 1, 1, 0, 1}, 3, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto set = setOf({"F00", "F01", "F02", "E00", "E01", "C00"});
        set->nFixedSel = c.fixed;
        for (std::size_t i = 0; i < c.selected.size(); ++i) {
            set->stFunc[i].bSelected = static_cast<std::uint8_t>(c.selected[i]);
        }
        const GroupChoice choice = groupChoiceOf(*set);
        // This has to stop the test on failure, because the next check uses the count to cut a
        // range out of the flags.
        ASSERT_EQ(choice.count, c.count);
        EXPECT_EQ(std::vector<int>(choice.flags.begin(), choice.flags.begin() + choice.count), c.flags);

        set->nGroupCount = choice.count;
        std::copy(choice.flags.begin(), choice.flags.end(), set->nGroupOption);
        // The old selection is cleared so that the flags compared below come from the library call
        // alone and not from the setup.
        for (int i = 0; i < set->nFuncCount; ++i) {
            set->stFunc[i].bSelected = 0;
        }
        ASSERT_EQ(srvPrd_Para_setMaruMflg(set.get()), 0);
        for (std::size_t i = 0; i < c.selected.size(); ++i) {
            EXPECT_EQ(set->stFunc[i].bSelected, c.selected[i]) << set->stFunc[i].szName;
        }
    }
}

TEST(GroupChoice, StopsAtThirtyGroups) {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        // Letters run from A to Z for the first 26 names and from G to T for the other 14.
        // Neighbours differ throughout, so the 40 names make 40 groups.
        names.push_back(std::string(1, static_cast<char>('A' + i % 26 + (i >= 26 ? 6 : 0))) + "00");
    }
    // Pointers are taken only once the list is complete, since a growing vector moves its strings
    // and would leave earlier pointers dangling.
    std::vector<const char*> pointers;
    for (const std::string& n : names) {
        pointers.push_back(n.c_str());
    }
    auto set = setOf(pointers);
    for (int i = 0; i < 40; ++i) {
        set->stFunc[i].bSelected = 1;
    }
    const GroupChoice choice = groupChoiceOf(*set);
    // Groups past the limit are left out of the count, so 40 runs give 30.
    EXPECT_EQ(choice.count, SRVPRD_GROUP_OPTIONS);
    EXPECT_TRUE(choice.all);
}

TEST(CustomList, TheFirstFreeEntryEndsTheTable) {
    std::vector<SPrdGrp_Data> table(SRVPRD_GROUP_LIST_SIZE);
    markCustomListEnd(table);
    EXPECT_EQ(table[0].nFirst, -1);

    std::vector<SPrdGrp_Data> used(SRVPRD_GROUP_LIST_SIZE);
    used[0] = {3, 7, "Mine"};
    // Its nFirst is 0 like that of an unused entry, so the end marker cannot go by that field
    // alone. It must land on entry 2 and leave this one as it is.
    used[1] = {0, 9, "Added"}; // an editor's entry is not free
    markCustomListEnd(used);
    EXPECT_EQ(used[1].nFirst, 0);
    EXPECT_EQ(used[2].nFirst, -1);
}

TEST(CodeTexts, MarkComesBeforeTheRange) {
    const testsupport::LanguageScope language{
        {14816, "Range %d to %d"}, {14817, "Mark %d: %s"}, {23041, "Read-only"}};
    auto set = setOf({"F00", "F01"});
    std::strcpy(set->stFunc[0].szHelp, "Free text");
    // The number is counted from 1, so 1 reads stFunc[0]. Number 0 names no code and gives just
    // the prefix.
    EXPECT_EQ(codeErrorTextOf(*set, 1), "(1): Free text");
    set->stFunc[1].nTransferMark = -73;
    const std::string marked = codeErrorTextOf(*set, 2);
    // Finding the prefix at position 0 means the text starts with it. The description after the
    // mark is left open.
    EXPECT_EQ(marked.rfind("(2): Mark -73: ", 0), 0u) << marked;
    EXPECT_EQ(codeErrorTextOf(*set, 0), "(0): ");
}

TEST(DateStamp, TwentyFourHoursAndFitsItsField) {
    // 2026-01-02 15:04:05 UTC, shown in local time: only the shape is fixed.
    const std::string stamp = dateTimeStamp(1767366245);
    const auto dash = stamp.find(" - ");
    ASSERT_NE(dash, std::string::npos);
    // Skips the three characters of the separator. Eight characters are left for hh:mm:ss, so a
    // 12-hour suffix would fail the size check.
    const std::string time = stamp.substr(dash + 3);
    ASSERT_EQ(time.size(), 8u) << stamp;
    EXPECT_EQ(time[2], ':');
    // Strictly less, because the field also has to hold the terminating zero.
    EXPECT_LT(stamp.size(), sizeof(SPrdPara_Data::szDateTime));
}

} // namespace
