/*
 * Checks the arithmetic behind a scrolling text window: how many lines make a page, how far the
 * text scrolls, where the window is placed on the screen and where a scroll or wheel request
 * leads. The functions take plain numbers and return plain results, so no window is needed. Line
 * counts rest on a pitch of 12 pixels with 2 pixels of margin.
 */
#include "params/info/prminfolayout.h"

#include <gtest/gtest.h>

namespace {

using namespace drovane;

// A page is the area divided by 12, raised to 1 for tiny areas, and the range is cut off at 0. For
// area 2 and text 30, (30 + 2 - 2) / 12 + 1 gives 3.
TEST(InfoLayout, PageLinesAndScrollRangeFollowTheTextArea) {
    struct Case {
        int area;
        int text;
        int pageLines;
        int max;
    };
    const Case cases[] = {
        {96, 0, 8, 0},   // no code shown
        {96, 40, 8, 0},  // text well inside the area
        {96, 94, 8, 1},  // (94 + 2 - 96) / 12 + 1: a text that just fits still scrolls a line
        {96, 83, 8, 1},  // -11 / 12 truncates toward zero: still a line
        {96, 71, 8, 0},  // -23 / 12 is -1
        {96, 200, 8, 9}, // (200 + 2 - 96) / 12 + 1
        {2, 30, 1, 3},   // an area of the margins only
        {0, 0, 1, 1},    // a window shrunk to nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << ", text " << c.text);
        EXPECT_EQ(infoPageLines(c.area), c.pageLines);
        EXPECT_EQ(infoScrollMax(c.area, c.text), c.max);
    }
}

TEST(InfoLayout, AStoredPlacementIsUsedOnlyOnTheScreen) {
    struct Case {
        const char* what;
        int x, y, w, h;
        InfoRect expected;
    };
    // What a refused placement turns into: a fixed position, no size, and the last field set to
    // say that the window keeps the size it has.
    const InfoRect fallback{300, 100, 0, 0, true};
    // On a 1024 by 768 screen at least ten pixels of width must stay visible: -240 + 250 leaves 10
    // on the left, and 1014 leaves 10 on the right. The top may be at most 2 pixels above the
    // screen, so that the window can still be grasped. The least size accepted is 50 by 20.
    const Case cases[] = {
        {"valid", 40, 50, 250, 100, {40, 50, 250, 100, false}},
        {"the defaults", -500, -500, 250, 100, fallback},
        {"too narrow", 40, 50, 49, 100, fallback},
        {"just wide enough", 40, 50, 50, 20, {40, 50, 50, 20, false}},
        {"too low", 40, 50, 250, 19, fallback},
        {"off the left edge", -241, 50, 250, 100, fallback},
        {"ten pixels left on the left", -240, 50, 250, 100, {-240, 50, 250, 100, false}},
        {"off the right edge", 1015, 50, 250, 100, fallback},
        {"at the right limit", 1014, 50, 250, 100, {1014, 50, 250, 100, false}},
        {"above the top", 40, -3, 250, 100, fallback},
        {"at the top limit", 40, -2, 250, 100, {40, -2, 250, 100, false}},
        {"below the bottom", 40, 759, 250, 100, fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(infoPlacement(c.x, c.y, c.w, c.h, 1024, 768), c.expected);
    }
}

// The window saves its frame; restoring that as the client would grow it by the frame at every start.
TEST(InfoLayout, AStoredFrameSizeGivesTheClientInsideIt) {
    // The extras are what the frame adds to the client, so they come off: 400 - 8 is 392 and 300 -
    // 30 is 270. A result below 1, such as 50 - 60, is raised to 1, and the position does not
    // change.
    struct Case {
        const char* what;
        InfoRect frame;
        int extraWidth;
        int extraHeight;
        InfoRect expected;
    };
    const Case cases[] = {
        {"no frame", {10, 20, 400, 300, false}, 0, 0, {10, 20, 400, 300, false}},
        {"a frame comes off", {10, 20, 400, 300, false}, 8, 30, {10, 20, 392, 270, false}},
        {"never below a pixel", {10, 20, 50, 20, false}, 60, 40, {10, 20, 1, 1, false}},
        {"a kept size is left alone", {300, 100, 0, 0, true}, 8, 30, {300, 100, 0, 0, true}},
        {"a frame reported negative adds nothing", {0, 0, 400, 300, false}, -5, -5, {0, 0, 400, 300, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(infoClientPlacement(c.frame, c.extraWidth, c.extraHeight), c.expected);
    }
}

// The result is clamped after the move: a page down from 8 gives 12 and ends at 10, a page up from
// 2 gives -2 and ends at 0. A tracked position of 12 or -1 is clamped in the same way.
TEST(InfoLayout, EveryScrollRequestStaysWithinTheRange) {
    struct Case {
        InfoScroll request;
        int pos;
        int track;
        int expected;
    };
    constexpr int kMax = 10;
    constexpr int kPage = 4;
    const Case cases[] = {
        {InfoScroll::LineUp, 0, 0, 0},     {InfoScroll::LineUp, 5, 0, 4},
        {InfoScroll::LineDown, 10, 0, 10}, {InfoScroll::LineDown, 5, 0, 6},
        {InfoScroll::PageUp, 2, 0, 0},     {InfoScroll::PageUp, 7, 0, 3},
        {InfoScroll::PageDown, 8, 0, 10},  {InfoScroll::PageDown, 3, 0, 7},
        {InfoScroll::Position, 3, 8, 8},   {InfoScroll::Position, 3, 12, 10},
        {InfoScroll::Position, 3, -1, 0},  {InfoScroll::Top, 6, 0, 0},
        {InfoScroll::Bottom, 6, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.request) << " from " << c.pos);
        EXPECT_EQ(infoScrollTo(c.request, c.pos, kMax, kPage, c.track), c.expected);
    }
    // Nothing scrolls without a range.
    EXPECT_EQ(infoScrollTo(InfoScroll::PageDown, 0, 0, kPage), 0);
    EXPECT_EQ(infoScrollTo(InfoScroll::LineDown, 0, 0, kPage), 0);
}

// Unlike infoScrollTo, which returns the unchanged position at an end, the wheel function returns
// nothing when there is no move, so a caller can tell that no scrolling is due.
TEST(InfoLayout, TheWheelMovesOneLineAndNeverLeavesTheRange) {
    EXPECT_EQ(infoWheelTo(3, -120, 10), 4); // toward the user: down
    EXPECT_EQ(infoWheelTo(3, 120, 10), 2);
    EXPECT_EQ(infoWheelTo(0, 120, 10), std::nullopt);
    EXPECT_EQ(infoWheelTo(10, -120, 10), std::nullopt);
    EXPECT_EQ(infoWheelTo(0, -120, 0), std::nullopt);
}

} // namespace
