// The device context: mapping modes, device sizes, fonts and text placement, pens, on real images.
#include "platform/qt/devicecontext.h"
#include "testsupport/printanswerer.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

namespace {

using namespace platqt;

// At 100 pixels per inch an inch is 100 device units, which keeps the expected positions easy to
// check by hand.
constexpr int kDpi = 100;

// The bounding box of every pixel that is not white.
QRect inkBox(const QImage& image) {
    // Starts as a null rectangle; uniting it with the first dark pixel gives that pixel, so a null
    // result means nothing dark was found.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        // Reading the line as QRgb needs an image with 32 bits per pixel.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Grey values from 128 up are skipped, so the pale edge of a smoothed line or letter
            // does not widen the box.
            if (qGray(line[x]) < 128) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// An A4 image with what draw put on it through a context.
template <typename Draw>
QImage drawn(Draw draw) {
    QImage image = testsupport::makeA4Image(kDpi);
    QPainter painter(&image);
    // Built on a painter, the context draws; built straight on an image, as in the measuring
    // tests, it has no painter.
    DeviceContext dc(painter);
    draw(dc);
    return image;
}

TEST(DeviceContext, ARectangleLandsOnTheSamePlaceInEveryMappingMode) {
    struct Case {
        const char* what;
        int mode;
        QRect rect; // one inch square, one inch from the top-left corner: x, y, width, height
    };
    // An inch is 254 units of 0.1 mm or 1440 twips. With y upward, points down the page have
    // negative y and a negative height runs downward. The last case starts two inches in, at
    // (2880, -2880), and goes back by 1440 both ways to the same top-left corner.
    const Case cases[] = {
        {"device units", MM_TEXT, QRect(100, 100, 100, 100)},
        {"0.1 mm, y upward", MM_LOMETRIC, QRect(254, -254, 254, -254)},
        {"twips, y upward", MM_TWIPS, QRect(1440, -1440, 1440, -1440)},
        {"twips from the other corner", MM_TWIPS, QRect(2880, -2880, -1440, 1440)},
    };
    for (const Case& c : cases) {
        const QImage image = drawn([&c](DeviceContext& dc) {
            // SetMapMode returns the mode before the change, which is MM_TEXT as drawn() makes a
            // new context for each case.
            EXPECT_EQ(dc.SetMapMode(c.mode), MM_TEXT);
            dc.FillSolidRect(c.rect, 0);
        });
        EXPECT_EQ(inkBox(image), QRect(100, 100, 100, 100)) << c.what;
    }
}

TEST(DeviceContext, MapsPointsBothWaysAndKnowsTheDevicesSize) {
    QImage image = testsupport::makeA4Image(kDpi);
    DeviceContext dc(image);
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 210);
    EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), 297);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), image.width());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), kDpi);
    EXPECT_EQ(dc.SetMapMode(12345), 0) << "an unknown mode changes nothing";
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);

    dc.SetMapMode(MM_LOMETRIC);
    // 254 units are 25.4 mm, one inch or 100 pixels; -508 is two inches down, or 200 pixels.
    EXPECT_EQ(dc.LPtoDP(QPoint(254, -508)), QPoint(100, 200));
    EXPECT_EQ(dc.DPtoLP(QPoint(100, 200)), QPoint(254, -508));
    dc.SetMapMode(MM_TWIPS);
    // 50 pixels are half an inch, 720 twips, with y negative below the origin.
    EXPECT_EQ(dc.DPtoLP(QPoint(50, 50)), QPoint(720, -720));
    EXPECT_FALSE(dc.IsPrinting());
}

TEST(DeviceContext, FontHeightsFollowTheMappingMode) {
    QImage image = testsupport::makeA4Image(300);
    DeviceContext dc(image);
    dc.SetMapMode(MM_LOMETRIC);
    // The size is in tenths of a point. Ten points are 10/72 inch, about 35.3 units of 0.1 mm, and
    // about 13.3 pixels at 96 per inch; the minus sign marks a letter height, not a cell height.
    const LogFont tenPoint = pointFont(100, "", &dc);
    EXPECT_EQ(tenPoint.height, -35) << "10 points are 3.5 mm";
    EXPECT_EQ(pointFont(100, "").height, -13) << "without a device: the screen's 96 pixels per inch";

    dc.SelectFont(tenPoint);
    EXPECT_NEAR(dc.realizedFont().pointSizeF(), 10.0, 0.1);
    const TextMetrics lometric = dc.GetTextMetrics();
    EXPECT_GT(lometric.height, 35);
    EXPECT_GT(lometric.aveCharWidth, 10);

    dc.SetMapMode(MM_TWIPS);
    // A font's height counts in the units of the current mode, so it is made anew after the
    // change: 10 points of 20 twips are 200.
    dc.SelectFont(pointFont(100, "", &dc));
    EXPECT_EQ(dc.currentFont().height, -200);
    const TextMetrics twips = dc.GetTextMetrics();
    // One unit of 0.1 mm is about 5.7 twips, so the tolerance of 12 covers roughly two units of
    // rounding.
    EXPECT_NEAR(twips.height, lometric.height * 1440.0 / 254, 12) << "the same font in other units";

    LogFont cell;
    cell.height = twips.height;
    dc.SelectFont(cell);
    EXPECT_NEAR(dc.GetTextMetrics().height, twips.height, 6) << "a positive height is the cell height";
}

TEST(DeviceContext, TabsAdvanceToStopsOfEightAverageWidths) {
    QImage image = testsupport::makeA4Image(300);
    DeviceContext dc(image);
    dc.SetMapMode(MM_LOMETRIC);
    LogFont mono = pointFont(100, "", &dc);
    // With a fixed pitch the letters are as wide as the average, so the number of letters tells
    // which stop a tab reaches.
    mono.pitchAndFamily = FIXED_PITCH | FF_MODERN;
    dc.SelectFont(mono);
    const int average = dc.GetTextMetrics().aveCharWidth;
    const int b = dc.GetTextExtent("b").width();
    // Three letters end before the stop at 8 widths, so the tab goes there. Nine letters have
    // passed it, and their tab goes to 16.
    EXPECT_NEAR(dc.GetTabbedTextExtent("abc\tb").width(), 8 * average + b, 2);
    EXPECT_NEAR(dc.GetTabbedTextExtent("abcdefghi\tb").width(), 16 * average + b, 2);
    // The second argument replaces the default stop: the tab after "a" goes to 100 logical units.
    EXPECT_NEAR(dc.GetTabbedTextExtent("a\tb", 100).width(), 100 + b, 2);
    EXPECT_EQ(dc.GetTabbedTextExtent("abc").width(), dc.GetTextExtent("abc").width());
}

TEST(DeviceContext, TextSitsOnItsSideOfTheAlignmentPoint) {
    struct Case {
        const char* what;
        unsigned align;
        bool leftOfPoint;
        bool abovePoint;
    };
    const Case cases[] = {
        {"left, top", TA_LEFT | TA_TOP, false, false},
        {"right, bottom", TA_RIGHT | TA_BOTTOM, true, true},
        {"right, top", TA_RIGHT | TA_TOP, true, false},
        {"left, baseline", TA_LEFT | TA_BASELINE, false, true},
    };
    const QPoint at(1000, -1000); // 10 cm from the left, 10 cm from the top
    for (const Case& c : cases) {
        QPoint device;
        const QImage image = drawn([&](DeviceContext& dc) {
            dc.SetMapMode(MM_LOMETRIC);
            dc.SelectFont(pointFont(200, "", &dc));
            // An opaque cell could add to the ink, and the checks below are about the letters
            // alone.
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextAlign(c.align);
            dc.TextOut(at.x(), at.y(), "Hx"); // nothing below the baseline
            // The mapping lives in the context, so the point is converted before drawn() lets it
            // go: 1000 units come to about 394 pixels.
            device = dc.LPtoDP(at);
        });
        const QRect ink = inkBox(image);
        ASSERT_FALSE(ink.isNull()) << c.what;
        if (c.leftOfPoint) {
            // One pixel is allowed for rounding and smoothed edges.
            EXPECT_LE(ink.right(), device.x() + 1) << c.what;
        } else {
            EXPECT_GE(ink.left(), device.x() - 1) << c.what;
        }
        if (c.abovePoint) {
            EXPECT_LE(ink.bottom(), device.y() + 1) << c.what;
        } else {
            EXPECT_GE(ink.top(), device.y() - 1) << c.what;
        }
    }
}

TEST(DeviceContext, OpaqueTextFillsItsCellAndTransparentTextDoesNot) {
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        const QImage image = drawn([mode](DeviceContext& dc) {
            dc.SetBkMode(mode);
            // White letters leave no ink on the white page, so any dark pixel comes from the cell:
            // opaque gives a box, transparent a null one.
            dc.SetBkColor(0);          // black cell
            dc.SetTextColor(0xFFFFFF); // white letters
            dc.TextOut(100, 100, "....");
        });
        EXPECT_EQ(inkBox(image).isNull(), mode == TRANSPARENT);
    }
}

TEST(DeviceContext, PenWidthIsInLogicalUnitsAndZeroIsOneDeviceUnit) {
    for (const auto& [width, pixels] : {std::pair{0, 1}, std::pair{10, 4}}) { // 1 mm is 4 pixels at 100 dpi
        // The width is copied into w because a structured binding cannot be captured directly
        // before C++20.
        const QImage image = drawn([w = width](DeviceContext& dc) {
            dc.SetMapMode(MM_LOMETRIC);
            dc.SelectPen({PS_SOLID, w, 0});
            dc.MoveTo(254, -254);
            // The line lies one inch down, at device row 100, and runs from one inch to four.
            dc.LineTo(1016, -254);
        });
        const QRect ink = inkBox(image);
        EXPECT_NEAR(ink.height(), pixels, 1) << "width " << width;
        EXPECT_NEAR(ink.center().y(), 100, 1);
    }
}

TEST(DeviceContext, AMeasuringContextMeasuresButDrawsNothing) {
    QImage image = testsupport::makeA4Image(kDpi);
    DeviceContext dc(image);
    // The calls below must accept the missing painter: text is still measured, and drawing calls
    // leave the image white.
    EXPECT_EQ(dc.painter(), nullptr);
    EXPECT_GT(dc.GetTextExtent("abc").width(), 0);
    dc.TextOut(10, 10, "abc");
    dc.MoveTo(0, 0);
    dc.LineTo(100, 100);
    dc.FillSolidRect(QRect(0, 0, 50, 50), 0);
    EXPECT_TRUE(inkBox(image).isNull());
}

} // namespace
