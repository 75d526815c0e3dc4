// Colour values: COLORREF and QColor both ways, each system colour the windows use from the palette, and
// 0x80000000 | index resolved.
#include "platform/qt/systemcolor.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPalette>

namespace {

TEST(SystemColor, ColorRefHoldsRedInTheLowestByte) {
    const platqt::ColorRef value = platqt::makeColorRef(0x12, 0x34, 0x56);
    EXPECT_EQ(value, 0x563412U);
    const QColor colour = platqt::fromColorRef(value);
    EXPECT_EQ(colour, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(platqt::toColorRef(colour), value);
}

// Each index the windows use, and the palette colour that plays its part.
struct PaletteCase {
    int index;
    QPalette::ColorRole role;
};

TEST(SystemColor, TheIndicesTheWindowsUseComeFromThePalette) {
    // A palette in which every role differs, so that a wrong role shows.
    const QPalette saved = QApplication::palette();
    QPalette palette;
    const PaletteCase cases[] = {
        {platqt::COLOR_3DFACE, QPalette::Button},
        {platqt::COLOR_MENU, QPalette::Window},
        {platqt::COLOR_BTNTEXT, QPalette::ButtonText},
        {platqt::COLOR_WINDOW, QPalette::Base},
        {platqt::COLOR_WINDOWTEXT, QPalette::Text},
        {platqt::COLOR_HIGHLIGHT, QPalette::Highlight},
        {platqt::COLOR_HIGHLIGHTTEXT, QPalette::HighlightedText},
    };
    int shade = 10;
    for (const auto& c : cases) {
        palette.setColor(c.role, QColor(shade, 255 - shade, shade * 2));
        shade += 20;
    }
    QApplication::setPalette(palette);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const platqt::ColorRef expected = platqt::toColorRef(palette.color(QPalette::Active, c.role));
        EXPECT_EQ(platqt::systemColor(c.index), expected);
        EXPECT_EQ(platqt::resolveColor(plat::com::kSystemColorFlag | static_cast<std::uint32_t>(c.index)),
                  expected);
        EXPECT_EQ(platqt::systemQColor(c.index), platqt::fromColorRef(expected));
    }
    QApplication::setPalette(saved);
}

TEST(SystemColor, ResolvesColourValues) {
    const struct {
        std::uint32_t value;
        platqt::ColorRef expected;
    } cases[] = {
        {0x00563412, 0x563412},                          // a plain colour is itself
        {0x02563412, 0x563412},                          // whatever its high byte says
        {0x80000019, 0},                                 // index 25 names no colour: black
        {0x80000063, 0},                                 // nor does one past the table
        {0x80000001, platqt::makeColorRef(0, 128, 128)}, // the desktop has no palette role: the classic one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(platqt::resolveColor(c.value), c.expected);
    }
    EXPECT_FALSE(platqt::systemColor(25).has_value());
    EXPECT_FALSE(platqt::systemColor(-1).has_value());
    EXPECT_FALSE(platqt::systemColor(31).has_value());
}

} // namespace
