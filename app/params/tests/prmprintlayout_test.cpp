/*
 * Checks how a list of text lines is spread over printed pages and where each item lands on the
 * paper. PrmPrintLayout does the page arithmetic from the paper height; layoutPrintBody uses it to
 * place the lines, rules and repeated column titles of one page. Pages and lines count from 1, and
 * heights are in twips, growing more negative down the page. The tests hold the two together: what
 * the arithmetic promises for a page is what the body has to print there.
 */
#include "params/print/prmprintlayout.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace drovane;

// The layout needs only the height of the paper, 297 mm for A4.
PrmPrintLayout a4() {
    return PrmPrintLayout{twipsOfMillimetres(297.0)};
}

TEST(PrmPrintLayout, A4PagesAndTheirFirstLines) {
    const PrmPrintLayout layout = a4();
    struct Case {
        int page;
        int lines;
        int first;
    };
    // Page 1 holds seven lines fewer because of its header. From page 2 on, the first line is 51 +
    // 57 * (page - 2), so page 4 starts at 51 + 114 = 165.
    const Case cases[] = {{1, 50, 1}, {2, 57, 51}, {3, 57, 108}, {4, 57, 165}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(layout.linesPerPage(c.page), c.lines);
        EXPECT_EQ(layout.firstLine(c.page), c.first);
    }
}

TEST(PrmPrintLayout, PageCountCoversEveryLineOnce) {
    const PrmPrintLayout layout = a4();
    struct Case {
        int lines;
        int pages;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {50, 1}, {51, 2}, {107, 2}, {108, 3}, {164, 3}, {165, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(layout.pageCount(c.lines), c.pages);
    }
}

// Walks the pages as a printing loop would and counts each line, so a gap or an overlap between
// firstLine and linesPerPage shows on any of these papers.
TEST(PrmPrintLayout, NoLineLostOrDoubledAcrossPaperSizes) {
    for (const double mm : {148.0, 210.0, 279.4, 297.0, 420.0}) {
        const PrmPrintLayout layout{twipsOfMillimetres(mm)};
        for (const int total : {1, 49, 50, 51, 200, 1510}) {
            SCOPED_TRACE(testing::Message() << mm << " mm, " << total << " lines");
            // One element more than there are lines, because lines count from 1 and element 0
            // stays unused.
            std::vector<int> printed(static_cast<std::size_t>(total) + 1, 0);
            const int pages = layout.pageCount(total);
            for (int page = 1; page <= pages; ++page) {
                const int first = layout.firstLine(page);
                // The last page is rarely full; the check against total stops at the end of the
                // list and keeps the index inside the vector.
                for (int line = first; line < first + layout.linesPerPage(page) && line <= total; ++line) {
                    ++printed[static_cast<std::size_t>(line)];
                }
            }
            for (int line = 1; line <= total; ++line) {
                ASSERT_EQ(printed[static_cast<std::size_t>(line)], 1) << "line " << line;
            }
            // The last page is not empty.
            EXPECT_LE(layout.firstLine(pages), total);
        }
    }
}

using Kind = PrmPrintItem::Kind;

// A list of count lines: "L<n>" for line n, empty where empty lists the line numbers.
std::vector<std::string> listOf(int count, const std::vector<int>& empty = {}) {
    // Each line carries its own number, and the numbers in empty count from 1 as the layout does.
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) {
        const bool blank = std::find(empty.begin(), empty.end(), n) != empty.end();
        lines.push_back(blank ? std::string() : "L" + std::to_string(n));
    }
    return lines;
}

PrmPrintBody bodyOf(const std::vector<std::string>& lines, int page) {
    // The views borrow the strings of lines, which must live through the layout call. Callers may
    // pass a temporary list, since they read only kinds, positions and numbers from the result.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    return layoutPrintBody(a4(), page, views);
}

// Drops rules and column titles, leaving the line numbers in the order they are laid out.
std::vector<int> textLines(const PrmPrintBody& body) {
    std::vector<int> lines;
    for (const PrmPrintItem& item : body.items) {
        if (item.kind == Kind::Text) {
            lines.push_back(item.line);
        }
    }
    return lines;
}

// Lines are 260 apart, and the rule takes no space of its own: the fifth line is at -4040, the
// rule lies between -4224 and -4240, and the sixth line is at -4300. nextY is where an eighth line
// would go, -4560 - 260 = -4820.
TEST(PrmPrintBody, LinesFallAtTheirPitchWithARuleAfterEveryFifth) {
    const PrmPrintBody body = bodyOf(listOf(7), 1);
    // Page 1's body starts below the seven header lines.
    const std::vector<PrmPrintItem> expected = {
        {Kind::Text, -3000, 0, 1}, {Kind::Text, -3260, 0, 2}, {Kind::Text, -3520, 0, 3},
        {Kind::Text, -3780, 0, 4}, {Kind::Text, -4040, 0, 5}, {Kind::ThinRule, -4224, -4240, 0},
        {Kind::Text, -4300, 0, 6}, {Kind::Text, -4560, 0, 7},
    };
    EXPECT_EQ(body.items, expected);
    EXPECT_EQ(body.nextY, -4820);
    // No rule after a fifth line that ends the list.
    const PrmPrintBody five = bodyOf(listOf(5), 1);
    ASSERT_EQ(five.items.size(), 5u);
    EXPECT_EQ(five.items.back().kind, Kind::Text);
    // Later pages start higher: no header.
    const PrmPrintBody second = bodyOf(listOf(60), 2);
    ASSERT_FALSE(second.items.empty());
    // Seven header lines of 260 make 1820, and -3000 + 1820 = -1180. The item carries the number
    // in the whole list, 51, not the position on the page.
    EXPECT_EQ(second.items.front(), (PrmPrintItem{Kind::Text, -1180, 0, 51}));
}

// The rule after every fifth line crosses neither that line's descenders nor the next line.
TEST(PrmPrintBody, TheRuleAfterFiveLinesClearsTheLetters) {
    const std::vector<std::string> lines = listOf(7);
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    // 244 is the tightest height: the pitch of 260 leaves 16 below the letters, exactly the
    // thickness of the rule.
    for (const int textHeight : {150, 187, 218, 244}) {
        SCOPED_TRACE(textHeight);
        PrmPrintLayout layout = a4();
        layout.textHeight = textHeight;
        const PrmPrintBody body = layoutPrintBody(layout, 1, views);
        ASSERT_EQ(body.items.size(), 8u);
        const PrmPrintItem& fifth = body.items[4];
        const PrmPrintItem& rule = body.items[5];
        const PrmPrintItem& sixth = body.items[6];
        ASSERT_EQ(rule.kind, Kind::ThinRule);
        EXPECT_EQ(rule.y - rule.bottom, 16);
        // Positions are negative, so lower on the page means a smaller number: the rule's top must
        // not exceed the bottom of the letters.
        EXPECT_LE(rule.y, fifth.y - textHeight) << "below the descenders";
        EXPECT_GE(rule.bottom, sixth.y) << "above the next line";
        EXPECT_EQ(sixth.y, fifth.y - PrmPrintLayout::kLinePitch);
    }
}

TEST(PrmPrintBody, GroupBlocksAndEmptyLines) {
    struct Case {
        const char* what;
        int count;
        std::vector<int> empty;
        int page;
        std::vector<int> printed;
        int blocks;
    };
    // Three empty lines in a row become a block with a column title, except at the top of a page,
    // where they are dropped without one. A single empty line keeps its place as a text item.
    const Case cases[] = {
        {"a group break of three empty lines is one block", 8, {3, 4, 5}, 1, {1, 2, 6, 7, 8}, 1},
        {"empty lines at a page's top are skipped", 60, {51, 52, 53}, 2, {54, 55, 56, 57, 58, 59, 60}, 0},
        {"an empty line without two more after it is printed empty", 7, {6}, 1, {1, 2, 3, 4, 5, 6, 7}, 0},
        {"the last line of page 1 stays on page 1", 51, {}, 1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrmPrintBody body = bodyOf(listOf(c.count, c.empty), c.page);
        const std::vector<int> printed = textLines(body);
        // An empty expected list does not mean that nothing is printed; for that case only the
        // last line on the page is compared.
        if (!c.printed.empty()) {
            EXPECT_EQ(printed, c.printed);
        } else {
            EXPECT_EQ(printed.back(), 50);
        }
        const auto blocks = std::count_if(body.items.begin(), body.items.end(),
                                          [](const PrmPrintItem& i) { return i.kind == Kind::ColumnTitle; });
        EXPECT_EQ(blocks, c.blocks);
    }
    // A block takes 620 in all: the line after it starts there.
    const PrmPrintBody body = bodyOf(listOf(8, {3, 4, 5}), 1);
    const std::vector<PrmPrintItem> block = {body.items.begin() + 2, body.items.begin() + 6};
    const std::vector<PrmPrintItem> expected = {{Kind::Rule, -3652, -3684, 0},
                                                {Kind::ColumnTitle, -3760, 0, 0},
                                                {Kind::ThinRule, -4056, -4072, 0},
                                                {Kind::Text, -4140, 0, 6}};
    EXPECT_EQ(block, expected);
}

// Joins the laid-out pages and compares line by line, so order counts as well as completeness. The
// lists have no empty lines, because those of a group break would not come back as text items.
TEST(PrmPrintBody, EveryLineOfAListIsPrintedOnce) {
    const PrmPrintLayout layout = a4();
    for (const int total : {1, 50, 51, 164, 400}) {
        SCOPED_TRACE(total);
        const std::vector<std::string> lines = listOf(total);
        std::vector<int> printed;
        for (int page = 1; page <= layout.pageCount(total); ++page) {
            const std::vector<int> onPage = textLines(bodyOf(lines, page));
            printed.insert(printed.end(), onPage.begin(), onPage.end());
        }
        ASSERT_EQ(static_cast<int>(printed.size()), total);
        for (int i = 0; i < total; ++i) {
            ASSERT_EQ(printed[static_cast<std::size_t>(i)], i + 1);
        }
    }
}

} // namespace
