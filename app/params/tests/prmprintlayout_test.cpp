#include "params/prmprintlayout.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace drovane;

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

TEST(PrmPrintLayout, NoLineLostOrDoubledAcrossPaperSizes) {
    for (const double mm : {148.0, 210.0, 279.4, 297.0, 420.0}) {
        const PrmPrintLayout layout{twipsOfMillimetres(mm)};
        for (const int total : {1, 49, 50, 51, 200, 1510}) {
            SCOPED_TRACE(testing::Message() << mm << " mm, " << total << " lines");
            std::vector<int> printed(static_cast<std::size_t>(total) + 1, 0);
            const int pages = layout.pageCount(total);
            for (int page = 1; page <= pages; ++page) {
                const int first = layout.firstLine(page);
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

} // namespace
