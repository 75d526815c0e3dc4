// Places of axis texts: kept where they fit, moved the least way that keeps them whole and apart.
#include "textplaces.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

namespace {

using wavomat::TextPlaces;

struct Text {
    QPoint wanted;
    QSize size;
    Qt::Orientation moves = Qt::Vertical;
    // False for a blank text: it gets a place, but later texts may cover it.
    bool takesRoom = true;
    int reach = std::numeric_limits<int>::max();
    QRect ink = {}; // relative to the box; empty: the whole box
};

// In bounds 0..99 x 0..99; each case's last text is the one it is about.
TEST(TextPlaces, NearestPlaceInsideAndClearOfTheOthers) {
    struct Case {
        const char* what;
        std::vector<Text> before;
        Text text;
        std::optional<QPoint> at;
    };
    const QSize t(30, 10);
    // A box 10 high can start at 90 at the lowest. With ink from 2 to 8 of its height it may start
    // at 92 (92 + 8 = 100) or at -2. Between two texts that cover 40 to 60, a text wanted at 45
    // could go to 30 or 60, both 15 away, and the upper place is expected. The time text wanted at
    // 50 goes right to 70, 20 away, as the place on the left, 10, is 40 away.
    const Case cases[] = {
        {"fits where it was put", {}, {{5, 40}, t}, QPoint(5, 40)},
        {"cut at the top", {}, {{5, -5}, t}, QPoint(5, 0)},
        {"cut at the bottom", {}, {{5, 95}, t}, QPoint(5, 90)},
        {"cut at the right", {}, {{80, 40}, t}, QPoint(70, 40)},
        {"glyphs clear of the bottom, the line below it",
         {},
         {{5, 95}, t, Qt::Vertical, true, std::numeric_limits<int>::max(), {0, 2, 30, 6}},
         QPoint(5, 92)},
        {"glyphs cut at the top",
         {},
         {{5, -5}, t, Qt::Vertical, true, std::numeric_limits<int>::max(), {0, 2, 30, 6}},
         QPoint(5, -2)},
        {"wholly outside to the left", {}, {{-200, 40}, t}, QPoint(0, 40)},
        {"wider than the bounds", {}, {{20, 40}, {150, 10}}, QPoint(0, 40)},
        {"on another: the nearer side, below", {{{5, 40}, t}}, {{5, 42}, t}, QPoint(5, 50)},
        {"on another: the nearer side, above", {{{5, 40}, t}}, {{5, 38}, t}, QPoint(5, 30)},
        {"on another at the top edge: below it", {{{5, -6}, t}}, {{0, -6}, t}, QPoint(0, 10)},
        {"between two: past both", {{{5, 40}, t}, {{5, 50}, t}}, {{5, 45}, t}, QPoint(5, 30)},
        {"beside another, not on it", {{{5, 40}, t}}, {{60, 40}, t}, QPoint(60, 40)},
        {"a blank text takes no room", {{{5, 40}, t, Qt::Vertical, false}}, {{5, 40}, t}, QPoint(5, 40)},
        {"a time text moves across",
         {{{40, 90}, t, Qt::Horizontal}},
         {{50, 90}, t, Qt::Horizontal},
         QPoint(70, 90)},
        {"no room left: left out",
         {{{0, 0}, {100, 40}}, {{0, 40}, {100, 40}}, {{0, 80}, {100, 20}}},
         {{5, 40}, t},
         std::nullopt},
    };
    const QRect bounds(0, 0, 100, 100);
    for (const Case& c : cases) {
        // A new object for each case, since placed texts stay in it and block those that follow.
        TextPlaces places;
        for (const Text& b : c.before) {
            // The earlier texts must find places themselves, or the case would test another layout
            // than the one it describes.
            ASSERT_TRUE(places.place(b.wanted, b.size, b.ink, bounds, b.moves, b.reach, b.takesRoom))
                << c.what;
        }
        EXPECT_EQ(places.place(c.text.wanted, c.text.size, c.text.ink, bounds, c.text.moves, c.text.reach,
                               c.text.takesRoom),
                  c.at)
            << c.what;
    }
}

} // namespace
