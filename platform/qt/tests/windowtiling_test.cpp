// Where Window > Tile puts fixed-size and resizable document windows.
#include "platform/qt/windowtiling.h"

#include <gtest/gtest.h>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

namespace {

using platqt::TiledWindow;

// The size of a fixed window is the one it must keep.
TiledWindow fixedWindow(int width, int height) {
    return {true, QSize(width, height)};
}

// For a resizable window the size is the least it may get: the test accepts any place of at least
// 120 x 60.
TiledWindow resizableWindow() {
    return {false, QSize(120, 60)};
}

std::string describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

struct Case {
    const char* name;
    QSize area;
    std::vector<TiledWindow> windows;
    bool apart; // no two windows overlap, every one inside the area; else the resizable ones share it all
};

TEST(WindowTiling, FixedWindowsStandApartAndTheResizableOnesShareTheRest) {
    // The sizes force different layouts. In the first case the fixed windows take 720 of 796 in
    // width, and the 76 left are too narrow for 120, but 80 remain below the taller one. In the
    // rows case two windows of 300 exceed 500, so three stand in 600 of 700. In the last case
    // neither 800 in width nor 600 in height fits into 500 x 400.
    const Case cases[] = {
        // A drive monitor and the trial run beside a parameter window in a main window of 800 x 600.
        {"monitor, trial run, parameters",
         {796, 480},
         {fixedWindow(420, 400), fixedWindow(300, 330), resizableWindow()},
         true},
        {"monitor and two parameter windows",
         {796, 480},
         {fixedWindow(420, 400), resizableWindow(), resizableWindow()},
         true},
        {"monitor and trial run alone", {796, 480}, {fixedWindow(420, 400), fixedWindow(300, 330)}, true},
        {"resizable windows alone",
         {900, 600},
         {resizableWindow(), resizableWindow(), resizableWindow(), resizableWindow(), resizableWindow()},
         true},
        {"fixed windows in rows",
         {500, 700},
         {fixedWindow(300, 200), fixedWindow(300, 200), fixedWindow(300, 200), resizableWindow()},
         true},
        {"fixed windows the area cannot hold apart",
         {500, 400},
         {fixedWindow(400, 300), fixedWindow(400, 300), resizableWindow()},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect area(QPoint(0, 0), c.area);
        const std::vector<QRect> places = platqt::tileWindows(area, c.windows);
        // The loop indexes both vectors together, so a wrong count has to stop the test here.
        ASSERT_EQ(places.size(), c.windows.size());
        long long covered = 0;
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (c.windows[i].fixedSize) {
                EXPECT_EQ(places[i].size(), c.windows[i].size) << "a fixed window keeps its size";
            } else if (!c.apart) {
                // When the fixed windows cannot stand apart, each resizable one gets the full
                // area, and overlaps are accepted.
                EXPECT_EQ(places[i], area);
            }
            if (!c.apart) {
                continue;
            }
            EXPECT_TRUE(area.contains(places[i])) << describe(places[i]);
            if (!c.windows[i].fixedSize) {
                EXPECT_GE(places[i].width(), c.windows[i].size.width()) << describe(places[i]);
                EXPECT_GE(places[i].height(), c.windows[i].size.height()) << describe(places[i]);
            }
            covered += static_cast<long long>(places[i].width()) * places[i].height();
            // Overlap is symmetric, so comparing with the earlier places covers each pair once.
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(places[i].intersects(places[j]))
                    << describe(places[i]) << " over " << describe(places[j]);
            }
        }
        if (c.apart) {
            // The places neither overlap nor leave the area, so their sum is the room really
            // covered. For the monitor and trial run alone it is 267000 of 382080, above half
            // without any resizable window.
            EXPECT_GT(covered, static_cast<long long>(area.width()) * area.height() / 2)
                << "the resizable windows take the room the fixed ones leave";
        }
    }
}

} // namespace
