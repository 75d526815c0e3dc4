// The rules of the sheet windows without widgets: anchors, the command row, the arrangement for a view
// size, and the pages of a printed list.
#include "ui/print/printpages.h"
#include "ui/sheets/anchor.h"
#include "ui/sheets/sheetlayout.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using drovane::Edges;

// Edges are left, top, right and bottom. The low four bits of the flags rule left and right by dx,
// the high four top and bottom by dy, each on its own: 0x34 stretches the right edge from 60 to
// 90, while its unknown 3 leaves top and bottom alone. Halves are cut toward zero: with flags 6
// and dx 9, left moves by 4 and right by 9.
TEST(Anchor, MovesTheEdgesTheFlagsName) {
    const Edges control{10, 20, 60, 40};
    struct Case {
        const char* what;
        unsigned flags;
        int dx;
        int dy;
        Edges expected;
    };
    const Case cases[] = {
        {"0x50 follows the bottom edge", 0x50, 0, 40, {10, 60, 60, 80}},
        {"0x44 stretches both ways", 0x44, 30, 20, {10, 20, 90, 60}},
        {"10 follows the centre", 10, 7, 0, {13, 20, 63, 40}},
        {"10 cuts half a shrink toward zero", 10, -7, 0, {7, 20, 57, 40}},
        {"0x55 keeps the bottom-right corner", 0x55, 12, -5, {22, 15, 72, 35}},
        {"6 moves the left edge half", 6, 9, 0, {14, 20, 69, 40}},
        {"8 moves the right edge half", 8, 9, 0, {10, 20, 64, 40}},
        {"0 leaves it alone", 0, 30, 30, control},
        {"unknown nibbles leave it alone", 0x37, 30, 30, control},
        {"a known nibble beside an unknown one", 0x34, 30, 30, {10, 20, 90, 40}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drovane::moveByAnchor(control, c.dx, c.dy, c.flags), c.expected) << c.what;
    }
}

TEST(CommandRow, PlacesControlsFromTheRightBelowTheTabs) {
    const drovane::CommandRow row = drovane::commandRowBelow({7, 7, 400, 300});
    EXPECT_EQ(row.right, 400);
    // The row starts 7 below the tabs' bottom edge: 300 + 7.
    EXPECT_EQ(row.top, 307);

    const auto button = drovane::placeRowButton(row, 30);
    // A text 30 wide gives a button 37 wide, so its left edge is 400 - 37 = 363. The next control
    // ends 10 further left, at 353.
    EXPECT_EQ(button.rect, (Edges{363, 307, 400, 327}));
    EXPECT_EQ(button.nextRight, 353);

    // Each placing returns the right edge for the next one, so the row must be filled from right
    // to left. The combo is 130 wide: 353 - 130 = 223.
    const auto combo = drovane::placeConnectionCombo({button.nextRight, row.top});
    EXPECT_EQ(combo.rect, (Edges{223, 307, 353, 827})) << "the rectangle holds the dropped-down list";
    EXPECT_EQ(combo.nextRight, 223);

    // The label ends right where the combo begins and sits 4 below the top of the row, at 311.
    EXPECT_EQ(drovane::placeConnectionLabel({combo.nextRight, row.top}, 40, 15), (Edges{183, 311, 223, 326}));
}

// In the 600 by 400 view the row is 20 high and 8 from the bottom, so its top is 372. From the
// right edge 592 the button takes 60, then come a gap of 8, the combo's 130, another 8 and the
// label's 50. The tabs end 8 above the row, at 364; the page lies 4 inside them at left, right and
// bottom and 21 below their top.
TEST(ArrangeSheet, LaysTheRowTabsAndPageOutForTheViewSize) {
    struct Case {
        const char* what;
        int cx;
        int cy;
        // Widths of the controls; nullopt means the control is missing. It then gets no rectangle
        // and leaves no gap, so the combo moves to the right edge.
        std::optional<int> button, combo, label;
        std::optional<Edges> buttonAt, comboAt, labelAt;
        Edges tab;
        Edges page;
    };
    const Case cases[] = {
        {"the full row",
         600,
         400,
         60,
         130,
         50,
         Edges{532, 372, 592, 392},
         Edges{394, 372, 524, 392},
         Edges{336, 376, 386, 396},
         {8, 8, 592, 364},
         {12, 29, 588, 360}},
        {"the smallest view",
         300,
         150,
         37,
         130,
         40,
         Edges{255, 122, 292, 142},
         Edges{117, 122, 247, 142},
         Edges{69, 126, 109, 146},
         {8, 8, 292, 114},
         {12, 29, 288, 110}},
        {"no button: the combo takes its place",
         600,
         400,
         std::nullopt,
         130,
         50,
         std::nullopt,
         Edges{462, 372, 592, 392},
         Edges{404, 376, 454, 396},
         {8, 8, 592, 364},
         {12, 29, 588, 360}},
    };
    for (const Case& c : cases) {
        const auto layout = drovane::arrangeSheet(c.cx, c.cy, c.button, c.combo, c.label);
        EXPECT_EQ(layout.button, c.buttonAt) << c.what;
        EXPECT_EQ(layout.combo, c.comboAt) << c.what;
        EXPECT_EQ(layout.label, c.labelAt) << c.what;
        EXPECT_EQ(layout.tabControl, c.tab) << c.what;
        EXPECT_EQ(layout.page, c.page) << c.what;
    }
}

TEST(PrintPages, LinesPerPageFollowThePageHeight) {
    struct Case {
        int mm;
        int lines;
    };
    // However small the height, even 0, at least one line fits, so paging by this number always
    // moves on.
    const Case cases[] = {{297, 57}, {210, 38}, {50, 3}, {40, 1}, {30, 1}, {24, 1}, {0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(drovane::linesPerPage(c.mm), c.lines) << c.mm << " mm";
    }
}

TEST(PrintPages, ThePagesHoldTheListAndItsHeader) {
    struct Case {
        int lines;
        int header;
        int perPage;
        int pages;
    };
    // The header counts as lines of the list: 49 + 8 = 57 just fills one page and 50 + 8 = 58
    // needs a second. An empty list still gives one page, and 0 lines per page is treated as 1, so
    // 5 + 8 lines make 13 pages.
    const Case cases[] = {{100, 8, 57, 2}, {49, 8, 57, 1}, {50, 8, 57, 2}, {0, 8, 57, 1},
                          {0, 0, 57, 1},   {5, 8, 1, 13},  {5, 8, 0, 13}};
    for (const Case& c : cases) {
        EXPECT_EQ(drovane::printPageCount(c.lines, c.header, c.perPage), c.pages)
            << c.lines << " + " << c.header << " lines at " << c.perPage;
    }
}

} // namespace
