/*
 * Checks text measured in display cells, where a wide character such as a Chinese one fills two:
 * counting cells, fitting, padding and splitting into runs of equal width.
 */
#include "platform/textcells.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(TextCells, WideCharactersFillTwoCells) {
    struct Case {
        const char* what;
        std::string text;
        // Malformed bytes take one cell apiece, so "ab" and two bytes of a cut sequence make 4.
        std::size_t cells;
    } const cases[] = {
        {"empty", "", 0},
        {"ASCII", "F07 Acceleration", 16},
        {"Chinese characters", "数据保护", 8},
        {"mixed", "1：加速时间", 1 + 2 + 8},
        {"Latin with accents is narrow",
         "Drehzahl \xC3\xBC"
         "ber",
         13},
        {"full-width digit", "\xEF\xBC\x91", 2},
        {"extension B ideograph", "\xF0\xA0\x80\x80", 2},
        {"stray continuation byte", "a\x80z", 3},
        {"sequence cut short", "ab\xE6\x95", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plat::textCells(c.text), c.cells);
    }
}

TEST(TextCells, FittingNeverSplitsACharacter) {
    // 9 bytes in 7 cells: two letters, two wide characters of 3 bytes and a last letter. A limit
    // of 3 cells ends in the middle of the first wide character, so only the 2 bytes before it
    // fit.
    const std::string text = "ab数据c";
    struct Case {
        std::size_t cells;
        std::size_t bytes;
    } const cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 5}, {5, 5}, {6, 8}, {7, 9}, {100, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        EXPECT_EQ(plat::cellFitLength(text, c.cells), c.bytes);
    }
}

TEST(TextCells, PaddingCountsCellsNotBytes) {
    EXPECT_EQ(plat::padCellsRight("数据", 6), "数据  ");
    EXPECT_EQ(plat::padCellsLeft("数据", 6), "  数据");
    EXPECT_EQ(plat::padCellsRight("abc", 6), "abc   ");
    // Padding never cuts: 8 cells stay 8 when 6 are asked for.
    EXPECT_EQ(plat::padCellsRight("数据保护", 6), "数据保护") << "already wider";
    EXPECT_EQ(plat::padCellsLeft("", 2), "  ");
}

TEST(TextCells, RunsAlternateBetweenNarrowAndWide) {
    using plat::CellRun;
    EXPECT_TRUE(plat::cellRuns("").empty());
    // A run gives its first byte, its length in bytes, its first cell and whether it is wide. In
    // the mixed text below, the last run starts at byte 7 + 12 = 19 but at cell 7 + 8 = 15.
    EXPECT_EQ(plat::cellRuns("F07 "), (std::vector<CellRun>{{0, 4, 0, false}}));
    // "*00.07 " (7 bytes, 7 cells), "加速时间" (12 bytes, 8 cells), "  7.50" (6 bytes).
    EXPECT_EQ(plat::cellRuns("*00.07 加速时间  7.50"),
              (std::vector<CellRun>{{0, 7, 0, false}, {7, 12, 7, true}, {19, 6, 15, false}}));
}

} // namespace
