// The trace view's cursor and window arithmetic, the read-out conversion and the panels' rules, as
// tables of cases.
#include "trace/view/tracecursor.h"
#include "trace/view/tracepanelrules.h"

#include <gtest/gtest.h>

using namespace drovane;

namespace {

TEST(TraceCursor, ScrollCodesMoveTheCursorWithinTheSamples) {
    const struct {
        int code, pos, old, count;
        std::optional<int> expected;
    } cases[] = {
        {kScrollLineBack, 0, 10, 100, 9},
        {kScrollLineOn, 0, 10, 100, 11},
        {kScrollPageBack, 0, 5, 100, 0},
        {kScrollPageOn, 0, 95, 100, 99},
        {kScrollThumbPosition, 50, 10, 100, std::nullopt},
        {kScrollThumbTrack, 70, 10, 100, 70},
        {kScrollThumbTrack, 100, 10, 100, 99},
        {kScrollThumbTrack, 101, 10, 100, std::nullopt},
        {kScrollToStart, 0, 40, 100, 0},
        {kScrollToEnd, 0, 40, 100, 99},
        {8, 0, 40, 100, std::nullopt},
        {kScrollLineOn, 0, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " pos " << c.pos << " old " << c.old);
        EXPECT_EQ(cursorTarget(c.code, c.pos, c.old, c.count), c.expected);
    }
}

TEST(TraceCursor, TheWindowFollowsACursorThatLeavesIt) {
    const struct {
        int old, p, start, visible;
        std::optional<int> expected;
    } cases[] = {
        {99, 100, 0, 100, 1},            // over the right end: the cursor becomes the last shown
        {98, 99, 0, 100, std::nullopt},  // still inside
        {50, 49, 50, 100, 48},           // over the left end
        {1, 0, 0, 100, 0},               // to the first sample
        {300, 301, 0, 100, std::nullopt} // the cursor was not on show: the window stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.old << " -> " << c.p);
        EXPECT_EQ(windowForCursor(c.old, c.p, c.start, c.visible), c.expected);
    }
}

TEST(TraceCursor, BothCursorsKeepTheirDistanceAndStopAtTheEnds) {
    const struct {
        CursorPair from;
        double d, upper, last;
        CursorPair expected;
    } cases[] = {
        {{10, 50}, 60, 100, 99, {59, 99}}, // B stops at the last sample
        {{10, 50}, -10, 100, 99, {0, 40}},
        {{10, 50}, -20, 100, 99, {0, 40}}, // A stops at the first
        {{50, 10}, -20, 100, 99, {40, 0}},
        {{50, 10}, 60, 100, 99, {99, 59}},
        {{10, 50}, 5, 100, 99, {15, 55}},
        {{0, 30}, 300, 200, 199, {169, 199}}, // a level bar of 200 positions
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.a << "/" << c.from.b << " by " << c.d);
        EXPECT_EQ(moveCursorPair(c.from, c.d, c.upper, c.last), c.expected);
    }
}

TEST(TraceCursor, TimeBarStepsAndWindowStarts) {
    EXPECT_EQ(timeBarStep(kScrollLineOn, 1000)->step, 1);
    EXPECT_TRUE(timeBarStep(kScrollPageOn, 1000)->toEnd);
    EXPECT_FALSE(timeBarStep(kScrollPageBack, 1000)->toEnd);
    // To the start goes on by the whole count and lands at the start through the move's refusal.
    EXPECT_EQ(timeBarStep(kScrollToStart, 1000)->step, 1000);
    EXPECT_FALSE(timeBarStep(kScrollToStart, 1000)->toEnd);
    EXPECT_EQ(timeBarStep(kScrollToEnd, 1000)->step, 1000);
    EXPECT_FALSE(timeBarStep(kScrollThumbTrack, 1000));
    EXPECT_EQ(clampWindowStart(-5, 999), 0);
    EXPECT_EQ(clampWindowStart(2000, 999), 999);
    EXPECT_EQ(clampWindowStart(5, -1), 0);
}

TEST(TraceCursor, HitsOnTheTimeAxis) {
    // Drawing area from 155 (25 characters of 6 + 5) to 755: 600 pixels for 100 samples.
    TimeHitInput in;
    in.width = 755;
    in.windowStart = 200;
    in.visible = 100;
    in.last = 999;
    const struct {
        int x, lastHitX;
        bool withEdge;
        PlotHit expected;
    } cases[] = {
        {455, 0, true, {true, 250, 0}},
        {755, 0, true, {true, 300, 2}},   // the right edge
        {156, 0, true, {true, 200, 0}},   // near the left, but the mouse came from the left
        {156, 400, true, {true, 200, 1}}, // the left edge, the mouse going left
        {100, 400, true, {false, 200, 1}},
        {760, 0, true, {false, 300, 2}}, // beyond the right: the window's end
        {755, 0, false, {true, 300, 0}},
        {100, 400, false, {false, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " last x " << c.lastHitX);
        in.x = c.x;
        in.lastHitX = c.lastHitX;
        in.withEdge = c.withEdge;
        EXPECT_EQ(hitTestTime(in), c.expected);
    }
    in.x = 755;
    in.windowStart = 950;
    EXPECT_EQ(hitTestTime(in)->index, 999); // never beyond the last sample
    in.visible = 0;                         // a zero period or span: nothing moves
    EXPECT_FALSE(hitTestTime(in));
    in.visible = 100;
    in.width = 100; // narrower than the axis texts
    EXPECT_FALSE(hitTestTime(in));
    EXPECT_EQ(plotCharWidth(0, 12), 6);
    EXPECT_EQ(plotCharWidth(0, 0), 6);
    EXPECT_EQ(plotCharWidth(7, 12), 7);
}

TEST(TraceCursor, HitsOnTheLevelAxis) {
    const struct {
        int y, height, limit;
        std::optional<PlotHit> expected;
    } cases[] = {
        {100, 200, 200, PlotHit{true, 100, 0}},
        {0, 200, 200, PlotHit{true, 0, 1}},
        {200, 200, 200, PlotHit{true, 199, 2}},
        {-5, 200, 200, PlotHit{false, 0, 1}},
        {250, 200, 200, PlotHit{false, 199, 2}},
        {10, 200, 0, std::nullopt},
        {10, 0, 200, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " limit " << c.limit);
        EXPECT_EQ(hitTestLevel(c.y, c.height, c.limit), c.expected);
    }
}

TEST(TraceCursor, ConversionFormulasFormTheirReadouts) {
    const struct {
        const char* formula;
        int sign;
        double raw;
        std::optional<std::string> text;
        float gain;
        std::uint16_t word;
    } cases[] = {
        {"600/4000:2", 0, 1000, "150.00", 0.15F, 2},
        {"600/4000:2", 1, -1000, "-150.00", 0.15F, 0x8002},
        {"0", 0, 1000, "0", 0.0F, 0},
        {"0/1:3", 1, 1000, "0", 0.0F, 0x8000},
        {"600/4000", 1, 1001, "150", 0.15F, 0x8000}, // no ':': whole numbers, truncated
        {"600/4000", 0, -1000, "4294967146", 0.15F, 0},
        {"1/3:9", 0, 1, "0.333333", 1.0F / 3.0F, 6}, // at most 6 decimals
        {"1/1:-2", 0, 7, "7", 1.0F, 0},
        {"1e30/1e-30:1", 0, 1e30, std::nullopt, 1e30F / 1e-30F, 1}, // not finite: no text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        const auto conversion = channelConversion(c.formula, c.sign);
        ASSERT_TRUE(conversion);
        EXPECT_FLOAT_EQ(conversion->gain, c.gain);
        EXPECT_EQ(conversion->word, c.word);
        EXPECT_EQ(convertedText(*conversion, c.raw), c.text);
    }
    // No divisor, or a zero one: the formula converts nothing.
    for (const char* formula : {"600", "600/0:2", "600/:2", ""}) {
        SCOPED_TRACE(formula);
        EXPECT_FALSE(channelConversion(formula, 0));
    }
}

TEST(TraceCursor, DifferencesNeedBothEnds) {
    const struct {
        const char *a, *b;
        std::optional<std::string> expected;
    } cases[] = {
        {"1.50", "2.25", "0.75"},    {"2", "1", "-1"},           {"1.5", "2", "0"}, // b's decimals rule
        {"-", "2.00", std::nullopt}, {"1.00", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(differenceText(c.a, c.b), c.expected);
    }
}

TEST(TracePanelRules, TimeSpansCrossBetweenTheModes) {
    ASSERT_EQ(timeBaseItems(false).size(), 16U);
    ASSERT_EQ(timeBaseItems(true).size(), 14U);
    // Every code lands on the same text in the other list where it has one, else at the nearer end.
    for (int code = 0; code < 16; ++code) {
        const int across = timeBaseCodeAcross(code, true);
        SCOPED_TRACE(code);
        if (code <= 10) {
            EXPECT_EQ(timeBaseItems(true)[static_cast<std::size_t>(across)],
                      timeBaseItems(false)[static_cast<std::size_t>(code)]);
        } else {
            EXPECT_EQ(across, 13);
        }
    }
    for (int code = 0; code < 14; ++code) {
        const int across = timeBaseCodeAcross(code, false);
        SCOPED_TRACE(code);
        if (code >= 3) {
            EXPECT_EQ(timeBaseItems(false)[static_cast<std::size_t>(across)],
                      timeBaseItems(true)[static_cast<std::size_t>(code)]);
        } else {
            EXPECT_EQ(across, 0);
        }
    }
    EXPECT_EQ(timeBaseItems(false)[11], "20min");
    EXPECT_EQ(timeBaseItems(true)[static_cast<std::size_t>(timeBaseCodeAcross(11, true))], "10min");
    EXPECT_EQ(timeBaseCodeInList(20, false), 15);
    EXPECT_EQ(timeBaseCodeInList(20, true), 13);
    EXPECT_EQ(timeBaseCodeInList(-1, true), 0);
}

TEST(TracePanelRules, ZoomAsShown) {
    EXPECT_EQ(zoomFromShown(0), (ShownZoom{1, 999}));
    EXPECT_EQ(zoomFromShown(1500), (ShownZoom{1000, 0}));
    EXPECT_EQ(zoomFromShown(500), (ShownZoom{500, 500}));
    EXPECT_EQ(zoomFromShown(-40000), (ShownZoom{1, 999}));
}

TEST(TracePanelRules, CursorModes) {
    const struct {
        int axis, selection;
        CursorMode expected;
    } cases[] = {
        {kTimeAxis, kCursorA, {0, 0, {true, false, false}, {1, 0, 0, 0}}},
        {kTimeAxis, kCursorB, {1, 1, {false, true, false}, {0, 1, 0, 0}}},
        {kTimeAxis, kCursorBoth, {2, 2, {true, true, true}, {1, 1, 0, 0}}},
        {kLevelAxis, kCursorA, {3, 0, {true, false, false}, {0, 0, 1, 0}}},
        {kLevelAxis, kCursorB, {4, 1, {false, true, false}, {0, 0, 0, 1}}},
        {kLevelAxis, kCursorBoth, {5, 2, {true, true, true}, {0, 0, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << "/" << c.selection);
        EXPECT_EQ(cursorMode(c.axis, c.selection), c.expected);
    }
}

} // namespace
