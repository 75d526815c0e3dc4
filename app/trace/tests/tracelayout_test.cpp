// Where the trace view puts its plot and column, and the size its window opens in.
#include "trace/view/tracelayout.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace drovane;

// The left edge of the view keeps its default here; a test that needs an inset view sets viewLeft
// itself. The tab size is also only a starting value that a test may widen.
TraceLayoutInput input(int viewRight, int height, bool chinese, int minPlotSize = 64) {
    TraceLayoutInput in;
    in.viewRight = viewRight;
    in.height = height;
    in.anchorLeft = 10;
    in.anchorBottom = 72;
    in.scrollHeight = 16;
    in.minPlotSize = minPlotSize;
    in.plotFontHeight = 14;
    in.chinese = chinese;
    in.tabSize = {255, 420};
    return in;
}

TEST(TraceLayout, PlotSize) {
    struct Case {
        const char* name;
        TraceLayoutInput in;
        int width;
        int height;
    };
    // The height loses two scroll bars of 16 and the 70 above the plot. In the first case the
    // column takes 305 of the 1305 pixels, enough for the 301 the tabs need; in the second, 290
    // would be too few, so the plot gets 1305 - 301 = 1004.
    const Case cases[] = {
        {"room to spare", input(1305, 800, false), 1000, 800 - 32 - 70},
        // The Chinese column's 290 pixels would cut the tabs: it takes what they need.
        {"a column never narrower than its tabs", input(1305, 800, true), 1305 - (10 + 2 + 16 + 10 + 255 + 8),
         800 - 32 - 70},
        {"never below the minimum", input(500, 300, false), kMinPlotWidth, kMinPlotHeight},
        {"nor below the mode picture's bound", input(500, 300, false, 900), 900, 900},
    };
    for (const Case& c : cases) {
        const TraceLayout out = layoutTraceView(c.in);
        EXPECT_EQ(out.plot.width, c.width) << c.name;
        EXPECT_EQ(out.plot.height, c.height) << c.name;
        EXPECT_EQ(out.plot.left, 10) << c.name;
        EXPECT_EQ(out.plot.top, 70) << c.name;
        // A plot held at its minimum height may push the bars below the view, so the exact fit is
        // checked only above it: 70 + 698 + 16 + 16 = 800.
        if (out.plot.height > std::max(kMinPlotHeight, c.in.minPlotSize)) {
            // Both scroll bars lie inside the height given, none stacked under the other's edge.
            EXPECT_EQ(out.timeScroll.bottom(), c.in.height) << c.name;
        }
        // When the minimum plot makes the form wider than the view, the tabs may pass the view's
        // right edge, but only as far as their place directly beside the vertical bar requires.
        EXPECT_LE(out.tab.right(), std::max(c.in.viewRight, out.cursorScrollV.right() + 10 + 255)) << c.name;
    }
}

// A view exactly as wide as the form at the smallest plot holds every control, its left edge inset in
// the frame or not, in either edition.
TEST(TraceLayout, AViewAsWideAsTheFormHoldsIt) {
    for (const bool chinese : {false, true}) {
        for (const int viewLeft : {0, 6}) {
            SCOPED_TRACE(viewLeft);
            TraceLayoutInput in = input(0, 800, chinese);
            in.tabSize = {380, 420};
            // With a right edge of 0 there is no room at all, so this layout has the smallest
            // plot, and its tabs plus a margin of 8 give the narrowest form.
            const int formWidth = layoutTraceView(in).tab.right() + 8;
            in.viewLeft = viewLeft;
            // The available width is the distance between the two edges. Taking viewRight alone
            // would count the inset of 6 as room and make the plot 6 pixels too wide.
            in.viewRight = viewLeft + formWidth;
            const TraceLayout out = layoutTraceView(in);
            EXPECT_EQ(out.plot.width, kMinPlotWidth);
            EXPECT_LE(out.tab.right() + 8, formWidth);
        }
    }
}

TEST(TraceLayout, ControlsFollowThePlot) {
    const TraceLayout out = layoutTraceView(input(1305, 800, false));
    // The plot spans 10 to 1010, so the bar from 80 to 940 stays 70 pixels inside it at both ends.
    EXPECT_EQ(out.cursorScroll, (LayoutRect{80, out.plot.bottom(), 1000 - 140, 16}));
    EXPECT_EQ(out.timeScroll.top, out.cursorScroll.bottom());
    EXPECT_EQ(out.cursorScrollV, (LayoutRect{out.plot.right() + 2, 70, 16, out.plot.height}));
    // The range is shorter than the plot by 14, the font height that input() passes: 698 - 14 =
    // 684.
    EXPECT_EQ(out.cursorScrollVRange, out.plot.height - 14);
    EXPECT_EQ(out.tab.left, out.cursorScrollV.right() + 10);
    EXPECT_EQ(out.tab.top, 20);
    EXPECT_EQ(out.column2.left, out.column1.left + 150);
    EXPECT_EQ(out.start.left, out.tab.left + 15);
    EXPECT_EQ(out.settings.left, out.tab.left + 30);
    EXPECT_EQ(out.modes[0].left, out.tab.left + 158);
    EXPECT_EQ(out.modes[2].top - out.modes[0].top, 50);
}

TEST(TraceLayout, FrameSize) {
    struct Case {
        int screenWidth;
        int screenHeight;
        TraceFrameSize size;
    };
    // An 800 by 600 screen cannot hold the wanted width of 1000, so the frame is 10 narrower and
    // 20 lower than the screen and opens maximised. At 1024 by 601 the normal 1000 by 590 already
    // fits.
    const Case cases[] = {
        {800, 600, {790, 580, true}},
        {1920, 1080, {1000, 590, false}},
        {1024, 601, {1000, 590, false}},
    };
    for (const Case& c : cases) {
        const TraceFrameSize size = traceFrameSize(1000, c.screenWidth, c.screenHeight);
        EXPECT_EQ(size.width, c.size.width) << c.screenHeight;
        EXPECT_EQ(size.height, c.size.height) << c.screenHeight;
        EXPECT_EQ(size.maximised, c.size.maximised) << c.screenHeight;
    }
}

} // namespace
