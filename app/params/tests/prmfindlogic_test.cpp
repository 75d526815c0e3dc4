/*
 * Checks the three steps of a text search over the cells of a row. ParseFindTerms cuts the typed
 * text into terms, MapCase folds their case and width, and matchesTerms looks for the folded terms
 * in the cells. The caller has to fold the terms to suit the FindMode, because matchesTerms folds
 * only the cells.
 */
#include "params/chart/prmfindlogic.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace drovane::chart;
using Terms = std::vector<std::string>;

// A quoted pair with nothing inside gives one empty term, while blank text gives no term at all,
// so the two reach the matching step differently.
TEST(FindTerms, BlanksSeparateAndQuotesHoldTogether) {
    struct Case {
        const char* text;
        Terms terms;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"F07", {"F07"}},
        {"  F07   acc  ", {"F07", "acc"}},
        {"\"ab cd\"", {"ab cd"}},
        {"\"ab cd\" ef", {"ab cd", "ef"}},
        {"x \"ab cd\"", {"x", "ab cd"}},
        // One quote only: the rest is one term, cut at the quote.
        {"ab\"cd ef", {"ab"}},
        {"\"\"", {""}},
        {"\"\"\"ab\" cd", {"ab", "cd"}},
        {"时间 频率", {"时间", "频率"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseFindTerms(c.text), c.terms) << c.text;
    }
}

// The two flags work independently: upper-casing without half width turns a full-width f into a
// full-width F. The ideographic space narrows to a plain blank, and ä stays lower case even with
// upper set.
TEST(FindFolding, CaseAndWidth) {
    struct Case {
        const char* text;
        bool upper;
        bool half;
        const char* folded;
    };
    const Case cases[] = {
        {"f07 Acc", true, false, "F07 ACC"},
        {"f07 Acc", false, false, "f07 Acc"},
        {"ｆ０７　ＡＢ！～", false, true, "f07 AB!~"},
        {"ｆ０７", true, true, "F07"},
        {"ｆ０７", true, false, "Ｆ０７"},
        {"加速时间ä", true, true, "加速时间ä"},
        // A cut character stays as it is.
        {"a\xEF\xBC", true, true, "A\xEF\xBC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapCase(c.text, c.upper, c.half), c.folded) << c.text;
    }
}

TEST(FindMatch, EveryTermOrAnyTerm) {
    // Terms may match in different cells: ACCEL is found in the second cell and 20.00 in the
    // third, which satisfies the match-all mode.
    const std::vector<std::string_view> cells = {"00.07", "Acceleration time 1", "20.00 s"};
    struct Case {
        Terms terms; // folded as the mode says
        FindMode mode;
        bool match;
    };
    // With no terms, match-all succeeds because nothing fails, and match-any fails because nothing
    // is found.
    const Case cases[] = {
        {{}, {true, false, false}, true},
        {{}, {false, false, false}, false},
        {{"ACCEL", "20.00"}, {true, false, false}, true},
        {{"ACCEL", "MISSING"}, {true, false, false}, false},
        {{"ACCEL", "MISSING"}, {false, false, false}, true},
        {{"accel"}, {true, true, false}, false},
        {{"Accel"}, {true, true, false}, true},
        // The cells are folded as well: a full-width term folded to half width finds a half-width cell.
        {{"TIME 1"}, {true, false, false}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesTerms(cells, c.terms, c.mode), c.match)
            << (c.terms.empty() ? std::string("(none)") : c.terms.front()) << " all " << c.mode.matchAll;
    }
    // Here the cell is the wide one. With the third flag off it folds to half width and ACCEL is
    // found; with the flag on it stays wide and the half-width term misses.
    const std::vector<std::string_view> wide = {"ＡＣＣＥＬ"};
    EXPECT_TRUE(matchesTerms(wide, Terms{MapCase("accel", true, true)}, {true, false, false}));
    EXPECT_FALSE(matchesTerms(wide, Terms{MapCase("accel", true, false)}, {true, false, true}));
}

} // namespace
