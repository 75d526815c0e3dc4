// The printed trace page without a printer: geometry, page counts and steps, legend and footer.
#include "trace/print/grpprintlayout.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(GrpPrintLayout, GraphFillsTheWidthUnlessThePageIsShort) {
    struct Case {
        const char* what;
        int horz, vert, h, takasa;
        double scale;
        int right, bottom;
    };
    // A graph limited in height is narrowed in the same ratio while the scale stays: 4680 x 2214 /
    // 2925 = 3542.4, cut to 3542, with its bottom at 120 + 2214 = 2334. On the 200-high page the
    // room is negative, so no graph is left and its bottom falls on its top.
    const Case cases[] = {
        // W 4680, T 120, scale 4680 / 480 = 9.75, graph 2925 high.
        {"fits", 4800, 6800, 30, 300, 9.75, 4680, 3045},
        // Room 3000 - 666 - 120 = 2214 limits the graph.
        {"limited by the page", 4800, 3000, 30, 300, 9.75, 3542, 2334},
        {"no height", 4800, 6800, 30, 0, 1.0, 0, 120},
        {"page smaller than its texts", 4800, 200, 30, 300, 9.75, 0, 120},
    };
    for (const Case& c : cases) {
        const auto g = drovane::grpPrintGeometry(c.horz, c.vert, c.h, c.takasa);
        EXPECT_DOUBLE_EQ(g.scale, c.scale) << c.what;
        EXPECT_EQ(g.top, 120) << c.what;
        EXPECT_EQ(g.graphRight, c.right) << c.what;
        EXPECT_EQ(g.graphBottom, c.bottom) << c.what;
    }
}

// The product of the first two arguments is divided by the span and rounded up: 100 / 40 gives 3
// pages, 80 / 40 gives 2. A zero anywhere means no pages. The preview still starts at page 1 then;
// otherwise 850 lies in the third span of 400.
TEST(GrpPrintLayout, PagesCoverEverySample) {
    EXPECT_EQ(drovane::tracePageCount(10, 10, 40), 3);
    EXPECT_EQ(drovane::tracePageCount(10, 8, 40), 2);
    EXPECT_EQ(drovane::tracePageCount(0, 8, 40), 0);
    EXPECT_EQ(drovane::tracePageCount(10, 8, 0), 0);
    EXPECT_EQ(drovane::tracePageCount(10, 0, 40), 0);
    EXPECT_EQ(drovane::tracePreviewFirstPage(10, 85, 400), 3);
    EXPECT_EQ(drovane::tracePreviewFirstPage(10, 0, 0), 1);
}

TEST(GrpPrintLayout, PageOffsetStepsBySpanFromTheCurrentWindow) {
    EXPECT_EQ(drovane::tracePageOffset(400, 10, 1, 0), 0);
    EXPECT_EQ(drovane::tracePageOffset(400, 10, 3, 0), 80);
    // Two spans are 800, less the current offset of 250, over a sample time of 10: 55 samples.
    EXPECT_EQ(drovane::tracePageOffset(400, 10, 3, 250), 55); // the plot stands at sample 25
    EXPECT_EQ(drovane::tracePageOffset(5, 10, 4, 0), 3);      // shorter than a sample: one a page
    EXPECT_EQ(drovane::tracePageOffset(400, 0, 2, 100), 0);
}

TEST(GrpPrintLayout, LegendIsCutAt64BytesOnACharacterBoundary) {
    struct Case {
        const char* what;
        std::string name;
        std::string printed;
    };
    const std::string sixty(60, 'a');
    const std::string seventy(70, 'a');
    const std::string han = "\xE4\xB8\xAD"; // one character of three bytes
    // The 64 bytes include the four of "CH1:", which leaves 60 for the name. After 59 letters a
    // three-byte character would end at byte 66 and is dropped whole; after 57 it ends at byte 64
    // and stays.
    const Case cases[] = {
        {"70 single-byte characters", seventy, "CH1:" + sixty},
        {"exactly 64 bytes", sixty, "CH1:" + sixty},
        {"a character across byte 64", std::string(59, 'a') + han, "CH1:" + std::string(59, 'a')},
        {"a character ending at byte 64", std::string(57, 'a') + han, "CH1:" + std::string(57, 'a') + han},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drovane::traceLegendText(1, c.name), c.printed) << c.what;
    }
    EXPECT_EQ(drovane::tracePageFooter(2, 13), "-    2/  13 -");
}

} // namespace
