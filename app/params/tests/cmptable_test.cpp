/*
 * Checks how two sets of codes are compared and how the differences become list rows and printed
 * lines. compareSets fills a result table with one entry per code: an outcome (0 left out, 1
 * equal, 2 different) and two tab-separated lines, one for a list and one for a grid. takeListRows
 * then turns the different entries into rows and empties their list lines, so it changes the table
 * it reads. splitListLine and cmpPrintLine cover the text work on a single line.
 */
#include "params/compare/cmptable.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace drovane;

// Two small sets of codes F01..F0n with plain numbers (attribute 1), all shown and equal.
struct TwoSets {
    explicit TwoSets(int n) {
        // Both pointers are declared below but already set here, since member initialisers run
        // before the constructor's body.
        for (SPrdPara_Data* set : {doc.get(), other.get()}) {
            set->nFuncCount = n;
            for (int i = 0; i < n; ++i) {
                SPrdFnc_Data& rec = set->stFunc[i];
                std::snprintf(rec.szName, sizeof rec.szName, "F%02d", i + 1);
                std::snprintf(rec.szTitle, sizeof rec.szTitle, "Code %d", i + 1);
                rec.wAttribute = 1;
                rec.wDispFlags = 1;
                rec.bVisible = 1;
                // Values 10, 20, 30 differ from code to code, so an entry built from the wrong
                // record shows.
                rec.dValue = 10 * (i + 1);
            }
        }
    }
    std::unique_ptr<SPrdPara_Data> doc = std::make_unique<SPrdPara_Data>();
    std::unique_ptr<SPrdPara_Data> other = std::make_unique<SPrdPara_Data>();
};

TEST(CompareSets, EachEntryHoldsTheOutcomeOfItsCode) {
    struct Case {
        const char* what;
        void (*change)(SPrdFnc_Data& mine, SPrdFnc_Data& theirs);
        int result;
    };
    const Case cases[] = {
        {"equal", [](SPrdFnc_Data&, SPrdFnc_Data&) {}, 1},
        {"different", [](SPrdFnc_Data&, SPrdFnc_Data& b) { b.dValue += 1; }, 2},
        // Attribute 1 shows whole numbers: 30.2 and 30.4 both show "30".
        {"different numbers, same text",
         [](SPrdFnc_Data& a, SPrdFnc_Data& b) {
             // The shown texts decide, not the stored numbers, so these two count as equal.
             a.dValue = 30.2;
             b.dValue = 30.4;
         },
         1},
        {"hidden here",
         [](SPrdFnc_Data& a, SPrdFnc_Data& b) {
             a.bVisible = 0;
             b.dValue += 1;
         },
         0},
        {"hidden there",
         [](SPrdFnc_Data&, SPrdFnc_Data& b) {
             b.bVisible = 0;
             b.dValue += 1;
         },
         0},
        {"access level 1",
         [](SPrdFnc_Data& a, SPrdFnc_Data& b) {
             a.nAccessLevel = 1;
             b.dValue += 1;
         },
         0},
        {"absent on the drive", [](SPrdFnc_Data&, SPrdFnc_Data& b) { b.nTransferMark = 1; }, 2},
        {"absent but hidden",
         [](SPrdFnc_Data& a, SPrdFnc_Data& b) {
             a.bVisible = 0;
             b.nTransferMark = 1;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoSets sets(3);
        // Only the middle code changes; its neighbours must stay at 1, which shows that a code
        // left out does not shift the entries after it.
        c.change(sets.doc->stFunc[1], sets.other->stFunc[1]);
        CmpResultTable table;
        // The result counts the codes gone through, including one whose outcome is 0.
        EXPECT_EQ(compareSets(*sets.doc, *sets.other, table), 3);
        EXPECT_EQ(table[0].nResult, 1);
        EXPECT_EQ(table[1].nResult, c.result);
        EXPECT_EQ(table[2].nResult, 1);
    }
}

TEST(CompareSets, EntryKIsCodeKPlusOneAndLaterEntriesKeepTheEarlierRun) {
    TwoSets sets(3);
    sets.other->stFunc[2].dValue = 7;
    CmpResultTable table;
    // Stands for an entry left by a longer comparison before. Three codes fill entries 0 to 2
    // only, so whoever reads the table must stop at the returned count.
    table[3] = {2, "kept list", "kept grid"};
    EXPECT_EQ(compareSets(*sets.doc, *sets.other, table), 3);
    EXPECT_EQ(table[2].strGridLine, "F03\t30\t7");
    // The first 15 characters end after the first digit of 30, so the check does not depend on
    // what follows the value.
    EXPECT_EQ(table[2].strListLine.substr(0, 15), "00.03: Code 3\t3");
    EXPECT_EQ(table[3].nResult, 2);
    EXPECT_EQ(table[3].strListLine, "kept list");
}

// The mark alone empties the other side's value: its dValue is still 10, the same as here, yet
// neither line shows it.
TEST(CompareSets, AnAbsentCodeShowsNoValueOnTheOtherSide) {
    TwoSets sets(1);
    sets.other->stFunc[0].nTransferMark = 1;
    CmpResultTable table;
    (void)compareSets(*sets.doc, *sets.other, table);
    EXPECT_EQ(table[0].strGridLine, "F01\t10\t");
    const std::vector<std::string> fields = splitListLine(table[0].strListLine);
    // A line that ends right at a tab yields no last field, so a third, empty field means that
    // something, such as blanks, follows the second tab. The check also guards the indexing below.
    ASSERT_EQ(fields.size(), 3U);
    EXPECT_EQ(fields[1], "10");
    EXPECT_EQ(fields[2], "");
}

// Only blanks at a field's end go: " 7.50" keeps its leading one. An empty field between two tabs
// counts, but nothing after a final tab does.
TEST(CompareList, SplitsAtTabsAndCutsTrailingBlanks) {
    EXPECT_EQ(splitListLine("00.07: Acceleration\t6.00      \t 7.50   "),
              (std::vector<std::string>{"00.07: Acceleration", "6.00", " 7.50"}));
    EXPECT_EQ(splitListLine(""), std::vector<std::string>{});
    EXPECT_EQ(splitListLine("a\t\tb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(splitListLine("a\t"), (std::vector<std::string>{"a"}));
}

TEST(CompareList, ListsOnlyDifferencesWithTheirIndexAndEmptiesTheirLines) {
    CmpResultTable table;
    table[0] = {1, "00.01: A\t1\t1", "F01\t1\t1"};
    table[1] = {2, "00.02: B\t2   \t3   ", "F02\t2\t3"};
    table[2] = {0, "00.03: C\t4\t5", "F03\t4\t5"};
    table[3] = {2, "00.04: D\t6\t7", "F04\t6\t7"};
    table[4] = {2, "past the count\t8\t9", ""};
    const std::vector<CmpListRow> rows = takeListRows(table, 4);
    ASSERT_EQ(rows.size(), 2U);
    // The index is the entry's position plus one, so entry 1 is listed as 2 and entry 3 as 4.
    EXPECT_EQ(rows[0].index, 2);
    EXPECT_EQ(rows[0].texts, (std::array<std::string, 3>{"00.02: B", "2", "3"}));
    EXPECT_EQ(rows[1].index, 4);
    EXPECT_EQ(table[1].strListLine, "");
    EXPECT_EQ(table[3].strListLine, "");
    // Only the list line is used up; the grid line stays for later use.
    EXPECT_EQ(table[1].strGridLine, "F02\t2\t3");
    EXPECT_EQ(table[0].strListLine, "00.01: A\t1\t1");
    EXPECT_EQ(table[4].strListLine, "past the count\t8\t9");
    EXPECT_TRUE(takeListRows(table, 0).empty());
    EXPECT_TRUE(takeListRows(table, -3).empty());
}

TEST(CompareList, APrintedLineIsFilledTrimmedAndCutToItsBuffer) {
    const std::array<std::string, 3> texts{"00.07: Time: acc", " 6.00 ", "7.50"};
    // The first colon of the first text becomes a blank and later colons stay; each text loses its
    // outer blanks.
    EXPECT_EQ(cmpPrintLine("%s|%s|%s", texts, 200), "00.07  Time: acc|6.00|7.50");
    // The size includes the terminator: 6 leaves room for the five characters "00.07".
    EXPECT_EQ(cmpPrintLine("%s|%s|%s", texts, 6), "00.07");
    // Size 5 leaves four bytes. The first character takes three, and the next is dropped whole
    // rather than cut after one byte.
    EXPECT_EQ(cmpPrintLine("%s %s", {"频率: 上限", "1", "2"}, 5), "频");
    EXPECT_EQ(cmpPrintLine("%s", texts, 0), "");
}

} // namespace
