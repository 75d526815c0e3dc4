// The paint pass on images under the offscreen platform: the mapping and pen factor, the grid, the traces,
// marks and cursors pixel by pixel, the thinned records against every point, and pictures of a full plot.
#include "fullplot.h"
#include "paintedplot.h"
#include "platform/component/hostbuffer.h"
#include "plotfont.h"
#include "referencepoints.h"
#include "testsupport/tempfolder.h"
#include "windowpicture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <QFontInfo>
#include <QPdfWriter>
#include <QRegion>
#include <string>
#include <vector>

namespace {

using namespace wavomat;
using testkit::HostRig;
using testkit::paintPlot;

const QColor kUnpainted(1, 2, 3);

// Pixels outside the texts (with a margin, for fonts that differ from machine to machine) that differ.
int differences(const QImage& a, const QImage& b, const std::vector<QRect>& texts) {
    QRegion masked;
    for (const auto& r : texts) {
        masked += r.adjusted(-2, -2, 2, 2);
    }
    if (a.size() != b.size()) {
        return a.width() * a.height();
    }
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!masked.contains(QPoint(x, y)) && a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
            }
        }
    }
    return count;
}

// The stored pictures are the control's own output (WAVOMAT_WRITE_PICTURES=1 writes them again), so they
// hold the plot still rather than prove it right. They were checked by eye against what setUpFullPlot
// lays out: a noisy sine, a square wave and a sawtooth on graphs 1 to 3, bits 1 to 3 of channel 4 below
// with hatched bands where their band arrays are set, the trigger mark at a third of the samples, the
// time cursor A at a quarter and the level cursors, on ten X divisions. A few pixels are checked against
// the set-up itself, before any picture is compared or written. The plot is drawn one to one. Its graphs
// begin 25 character widths of the default 9-point text and the text gap in (25 x 6 + 5 = 155), so the
// 1999 samples span 485 pixels and time cursor A, at sample 500, stands at x 276 (155 + trunc(500 x 485 /
// 1999)); level cursor A lies at y 96, a fifth of 480; the rows below graph 6 hold nothing but their ground.
TEST(Pictures, FullGridPlotInBothSchemes) {
    struct Scheme {
        const char* file;
        const testkit::PlotScheme* scheme;
    };
    const bool rewrite = std::getenv("WAVOMAT_WRITE_PICTURES") != nullptr;
    for (const auto& s : {Scheme{"fullplot-dark.png", &testkit::kDarkScheme},
                          Scheme{"fullplot-light.png", &testkit::kLightScheme}}) {
        HostRig rig;
        testkit::FullPlot plot;
        plot.scheme = s.scheme;
        ASSERT_TRUE(testkit::setUpFullPlot(rig, plot)) << s.file;
        rig.layOutAndBuild();
        const auto painted = paintPlot(rig.ctrl, QSize(plot.width, plot.height), kUnpainted);
        EXPECT_EQ(painted.image.pixel(276, 440), colorFromRgb(s.scheme->cursors[0]).rgb()) << s.file;
        EXPECT_EQ(painted.image.pixel(630, 96), colorFromRgb(s.scheme->cursors[2]).rgb()) << s.file;
        EXPECT_EQ(painted.image.pixel(400, 390), colorFromRgb(s.scheme->background).rgb()) << s.file;
        const auto path = testsupport::sourceFolder() / "plotctl/tests/pictures" / s.file;
        const QString file = QString::fromStdString(path.string());
        if (rewrite) {
            ASSERT_TRUE(painted.image.save(file)) << s.file;
            continue;
        }
        const QImage stored(file);
        ASSERT_FALSE(stored.isNull()) << s.file;
        EXPECT_EQ(differences(painted.image, stored.convertToFormat(QImage::Format_RGB32),
                              painted.report.textRects),
                  0)
            << s.file << " (WAVOMAT_WRITE_PICTURES=1 writes it again)";
    }
}

// Every axis text drawn, the glyphs of each whole inside the output, and none that shows something over
// another; the level texts (above the X text band) end before the graphs' left edge, where the frame line
// would cut them.
void expectWholeAndApart(const CWavomatCtrl& ctrl, const PaintReport& report, const QRect& output,
                         const std::string& what) {
    const auto& props = ctrl.props();
    const auto m = PlotMapping::of(output, props.get<Prop::Haba>(), props.get<Prop::Takasa>(),
                                   props.get<Prop::Zoom>() != 0, props.get<Prop::MinZoomWidth>());
    ASSERT_TRUE(m.has_value()) << what;
    const int graphLeft = m->x(ctrl.layout().GraphLeft);
    const int band = m->y(ctrl.layout().XLabelY);
    const auto shows = [](const std::string& text) {
        return text.find_first_not_of(' ') != std::string::npos;
    };
    // None is left out: the level texts of every graph and the time texts.
    std::vector<std::string> laidOut = ctrl.layout().xDivisions.value().XLabels;
    for (const auto& slot : ctrl.graphSlots()) {
        for (std::int32_t k = 0; slot.Enabled != 0 && k < slot.LabelCount; ++k) {
            if (shows(slot.Labels[static_cast<std::size_t>(k)].text)) {
                laidOut.push_back(slot.Labels[static_cast<std::size_t>(k)].text);
            }
        }
    }
    std::vector<std::string> drawn;
    std::copy_if(report.texts.begin(), report.texts.end(), std::back_inserter(drawn), shows);
    std::sort(laidOut.begin(), laidOut.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, laidOut) << what;
    for (std::size_t k = 0; k < report.textRects.size(); ++k) {
        const QRect& r = report.textRects[k];
        const QRect& ink = report.inkRects[k];
        const std::string at = what + ": \"" + report.texts[k] + "\" at " + std::to_string(r.x()) + "," +
                               std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                               std::to_string(r.height());
        EXPECT_TRUE(output.contains(ink)) << at;
        if (r.y() + r.height() <= band) {
            EXPECT_LT(ink.x() + ink.width(), graphLeft) << at;
        }
        for (std::size_t j = 0; j < k; ++j) {
            if (shows(report.texts[k]) && shows(report.texts[j])) {
                EXPECT_FALSE(r.intersects(report.textRects[j])) << at << " over \"" << report.texts[j] << '"';
            }
        }
    }
}

// The trace view's plot on screen and on paper: a PDF page at 600 dpi with the plot zoomed into a
// rectangle of the printout's shape (1.6 : 1), its face sized for the printer and so wider and taller than
// the layout reckoned. Every axis text is whole and apart from the others, also when two graphs share
// their reference line at the top edge (their zero texts would lie on each other, half above the output).
TEST(AxisTexts, WholeAndApartOnScreenAndOnPaper) {
    struct Case {
        const char* what;
        std::int32_t width;
        std::int32_t height;
        bool sharedTopLine;
    };
    const Case cases[] = {
        {"as arranged", 640, 480, false},
        {"bits 1 and 2 at the top edge", 640, 480, true},
        {"a wide window", 1000, 420, true},
    };
    const testsupport::TempFolder folder;
    for (const Case& c : cases) {
        HostRig rig;
        testkit::FullPlot plot;
        plot.width = c.width;
        plot.height = c.height;
        ASSERT_TRUE(testkit::setUpFullPlot(rig, plot)) << c.what;
        rig.set(Prop::AxKankaku, 2); // as the trace view labels its divisions
        if (c.sharedTopLine) {
            rig.set(Prop::Y4Bias, 0);
            rig.set(Prop::Y5Bias, 0);
        }
        rig.layOutAndBuild();
        const QRect screen(0, 0, c.width, c.height);
        expectWholeAndApart(rig.ctrl, paintPlot(rig.ctrl, screen.size(), kUnpainted).report, screen,
                            std::string(c.what) + ", on screen");

        rig.set(Prop::Zoom, 1);
        QPdfWriter writer(QString::fromStdString((folder / "plot.pdf").string()));
        writer.setResolution(600);
        QPainter painter(&writer);
        const int width = writer.width() - 120;
        const QRect paper(0, 300, width, static_cast<int>(width / 1.6));
        PaintReport report;
        PlotPainter(rig.ctrl, painter, paper, &report).paint();
        painter.end();
        expectWholeAndApart(rig.ctrl, report, paper, std::string(c.what) + ", on paper");
    }
}

// On paper the printer's face is taller than the band the layout reckoned: the time texts show whole on
// the band's ground, none of their glyphs on the graphs' ground (black texts on black, as the printout
// draws a dark plot, would not be seen).
TEST(AxisTexts, TimeTextsOnPaperShowOnTheirGround) {
    HostRig rig;
    testkit::FullPlot plot;
    plot.width = 900;
    plot.height = 700; // a tall window: the band is far lower on paper than the printer's face
    ASSERT_TRUE(testkit::setUpFullPlot(rig, plot));
    rig.set(Prop::Zoom, 1);
    rig.set(Prop::AxKankaku, 2);
    rig.setColor(Prop::XYTxtBkClr, 0xFFFFFF);
    rig.setColor(Prop::XYTxtClr, 0x0000FF);
    rig.layOutAndBuild();
    QImage page(2400, 1600, QImage::Format_RGB32); // the printout's graph on A4 at 300 dpi
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    page.fill(kUnpainted);
    PaintReport report;
    {
        QPainter painter(&page);
        PlotPainter(rig.ctrl, painter, QRect(0, 0, 2400, 1500), &report).paint();
    }
    const auto& times = rig.ctrl.layout().xDivisions.value().XLabels;
    int checked = 0;
    for (std::size_t k = 0; k < report.texts.size(); ++k) {
        if (std::find(times.begin(), times.end(), report.texts[k]) == times.end()) {
            continue;
        }
        ++checked;
        const QRect ink = report.inkRects[k] & page.rect();
        int onGraphGround = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            for (int x = ink.left(); x <= ink.right(); ++x) {
                onGraphGround += page.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
            }
        }
        EXPECT_EQ(onGraphGround, 0) << report.texts[k];
    }
    EXPECT_EQ(checked, static_cast<int>(times.size()));
}

} // namespace

// A grid of 300 x 300 (X texts at 288, graphs from 155 to 300, grid lines every 60); graph 1 shows five
// samples of CH1 at (155, 160), (191, 130), (227, 190), (263, 145) and (300, 160) (range -100 to 100 over
// 130 to 190); no division inside; distinct colours everywhere.
class Painter : public ::testing::Test {
protected:
    static constexpr QRgb kBack = 0xFF000000;
    static constexpr std::uint32_t kAxis = 0x0000C0; // dark red
    static constexpr std::uint32_t kSub = 0x00C000;  // dark green
    static constexpr std::uint32_t kTextBk = 0x404040;
    static constexpr std::uint32_t kLine = 0xFFFF00; // cyan

    void SetUp() override {
        rig.scaledGrid(300, 300, 4, 160);
        rig.set(Prop::SubXAxisWd, 7);
        rig.set(Prop::SubXAxisLn, 0);
        rig.setColor(Prop::BackColor, 0);
        rig.setColor(Prop::AxisColor, kAxis);
        rig.setColor(Prop::SubXAxisCl, kSub);
        rig.setColor(Prop::XYTxtBkClr, kTextBk);
        rig.setColor(Prop::Y1LnCl, kLine);
        rig.count(5, false);
        rig.samples<std::int16_t>(1, {0, 100, -100, 50, 0});
    }
    testkit::Painted paint(QSize size = {300, 300}, QRect output = {}) {
        if (rig.load() != 0) {
            ADD_FAILURE() << "load";
        }
        rig.layOutAndBuild();
        return paintPlot(rig.ctrl, size, kUnpainted, output);
    }
    static QColor rgb(std::uint32_t v) { return colorFromRgb(v); }
    static bool inText(const testkit::Painted& p, QPoint at) {
        return std::any_of(p.report.textRects.begin(), p.report.textRects.end(),
                           [&](const QRect& r) { return r.adjusted(-1, -1, 1, 1).contains(at); });
    }

    HostRig rig;
};

TEST(PlotMappingRules, ZoomAndPenFactor) {
    struct Case {
        const char* what;
        QRect output;
        bool zoom;
        std::int32_t minZoomWidth;
        std::int32_t penFactor;
        QPoint of100;
    };
    const Case cases[] = {
        {"zoom, twice the size", {0, 0, 600, 600}, true, 0, 2, {200, 200}},
        {"zoom, smaller", {10, 20, 150, 150}, true, 0, 0, {60, 70}},
        {"zoom, another shape", {0, 0, 600, 450}, true, 0, 1, {200, 150}},
        {"one to one", {5, 6, 100, 100}, false, 0, 1, {105, 106}},
        {"one to one below the narrowest zoom", {0, 0, 300, 300}, false, 400, 0, {100, 100}},
        {"one to one at the narrowest zoom", {0, 0, 300, 300}, false, 300, 1, {100, 100}},
    };
    for (const auto& c : cases) {
        const auto m = PlotMapping::of(c.output, 300, 300, c.zoom, c.minZoomWidth);
        ASSERT_TRUE(m.has_value()) << c.what;
        EXPECT_EQ(m->penFactor, c.penFactor) << c.what;
        EXPECT_EQ(m->map({100, 100}), c.of100) << c.what;
    }
    EXPECT_FALSE(PlotMapping::of({0, 0, 10, 10}, 0, 300, true, 0).has_value());
    EXPECT_FALSE(PlotMapping::of({0, 0, 10, 10}, 300, -1, false, 0).has_value());
}

TEST_F(Painter, NothingForASpaceWithoutArea) {
    rig.set(Prop::Haba, 0);
    const auto p = paint();
    EXPECT_EQ(p.image.pixelColor(200, 150), kUnpainted);
}

TEST_F(Painter, GridFillsLinesAndFrame) {
    rig.set(Prop::SubXAxisWd, 1); // divisions at 191, 227 and 263
    const auto p = paint();
    const auto& img = p.image;
    EXPECT_EQ(img.pixelColor(10, 100), rgb(kTextBk));       // the text column
    EXPECT_EQ(img.pixelColor(154, 100), QColor(Qt::black)); // the frame: the painter's own pen, 1 left
    EXPECT_EQ(img.pixelColor(155, 100), QColor(kBack));
    for (const int y : {60, 120, 180, 240}) {
        EXPECT_EQ(img.pixelColor(205, y), rgb(kAxis)) << y; // every 60
        EXPECT_EQ(img.pixelColor(205, y + 1), QColor(kBack)) << y;
    }
    EXPECT_EQ(img.pixelColor(155, 60), rgb(kAxis));
    for (const int x : {191, 227, 263}) {
        EXPECT_EQ(img.pixelColor(x, 30), rgb(kSub)) << x; // at the divisions, over the grid lines
        EXPECT_EQ(img.pixelColor(x, 60), rgb(kSub)) << x;
        EXPECT_EQ(img.pixelColor(x, 287), rgb(kSub)) << x;
        EXPECT_EQ(img.pixelColor(x + 1, 30), QColor(kBack)) << x;
    }
    // The X text band, over the frame line at its top.
    for (const QPoint at : {QPoint(200, 288), QPoint(20, 295), QPoint(299, 299)}) {
        if (!inText(p, at)) {
            EXPECT_EQ(img.pixelColor(at), rgb(kTextBk)) << at.x() << "," << at.y();
        }
    }
    EXPECT_FALSE(p.report.textRects.empty());
}

// On screen and on paper the glyphs of every axis text are drawn whole inside the output, where the clip
// cuts none of them:
// one that would reach over an edge (the zero text of a reference line at the top edge) or lie beyond it
// is brought in.
TEST_F(Painter, EveryAxisTextLiesWholeInsideTheOutput) {
    rig.set(Prop::SubXAxisWd, 1);
    const QRect outputs[] = {{0, 0, 300, 300}, {10, 20, 150, 150}, {0, 0, 600, 450}};
    for (const std::int32_t bias : {160, 0}) {
        for (const std::int32_t zoom : {0, 1}) {
            for (const QRect& output : outputs) {
                rig.set(Prop::Y1Bias, bias);
                rig.set(Prop::Zoom, zoom);
                const auto p = paint({620, 470}, output);
                ASSERT_FALSE(p.report.textRects.empty());
                for (std::size_t k = 0; k < p.report.textRects.size(); ++k) {
                    const QRect& r = p.report.inkRects[k];
                    EXPECT_TRUE(output.contains(r))
                        << '"' << p.report.texts[k] << "\" at " << r.x() << "," << r.y() << " " << r.width()
                        << "x" << r.height() << "; bias " << bias << ", zoom " << zoom << ", output "
                        << output.x() << "," << output.y() << " " << output.width() << "x" << output.height();
                }
            }
        }
    }
}

TEST_F(Painter, WithoutGraph1NoGridButTraces) {
    rig.set(Prop::AxisY1Enable, 0);
    rig.set(Prop::AxisY2Enable, 1);
    rig.set(Prop::ShowCh1, 2);
    rig.setFloat(Prop::AxisY2PScale, 100);
    rig.setFloat(Prop::AxisY2NScale, -100);
    rig.set(Prop::Y2Bias, 160);
    rig.setColor(Prop::Y2LnCl, kLine);
    rig.set(Prop::SubXAxisWd, 1);
    const auto p = paint();
    EXPECT_EQ(p.image.pixelColor(10, 100), kUnpainted);
    EXPECT_EQ(p.image.pixelColor(205, 60), QColor(kBack));
    EXPECT_EQ(p.image.pixelColor(227, 30), QColor(kBack));
    EXPECT_EQ(p.image.pixelColor(20, 295), kUnpainted);
    EXPECT_TRUE(p.report.textRects.empty());
    EXPECT_EQ(p.image.pixelColor(191, 130), rgb(kLine));
}

TEST_F(Painter, PolylineThroughThePoints) {
    const auto p = paint();
    for (const QPoint at :
         {QPoint(155, 160), QPoint(173, 145), QPoint(191, 130), QPoint(227, 190), QPoint(263, 145)}) {
        EXPECT_EQ(p.image.pixelColor(at), rgb(kLine)) << at.x() << "," << at.y();
    }
    EXPECT_EQ(p.image.pixelColor(192, 128), QColor(kBack));
    EXPECT_EQ(rig.ctrl.layout().refresh.bottom, 210); // the graph's bottom and 20; the lowest drawn is 190
    rig.set(Prop::CursolEnable, 1);
    static_cast<void>(paint());
    EXPECT_EQ(rig.ctrl.layout().refresh.bottom, 288); // the time cursor down to the X texts
}

TEST_F(Painter, DotStrokesAndMarkers) {
    rig.set(Prop::Y1DotCnnec, 1);
    auto p = paint();
    EXPECT_EQ(p.image.pixelColor(191, 130), rgb(kLine));
    EXPECT_EQ(p.image.pixelColor(192, 130), rgb(kLine));
    EXPECT_EQ(p.image.pixelColor(193, 130), QColor(kBack));
    EXPECT_EQ(p.image.pixelColor(173, 145), QColor(kBack)); // no line between the points

    // Circles 8 across with a pen 2 wide, and no line.
    rig.set(Prop::Y1DotCnnec, 2);
    rig.set(Prop::Y1Maker, 3);
    rig.set(Prop::Y1LnBor, 2);
    p = paint();
    std::vector<int> lit;
    for (int x = 180; x < 205; ++x) {
        if (p.image.pixelColor(x, 130) == rgb(kLine)) {
            lit.push_back(x);
        }
    }
    ASSERT_FALSE(lit.empty());
    EXPECT_EQ(lit.back() - lit.front() + 1, 10); // 8 across, the pen's half width beyond either side
    EXPECT_EQ(p.image.pixelColor(191, 130), QColor(kBack)); // hollow
    EXPECT_EQ(p.image.pixelColor(173, 145), QColor(kBack));
}

TEST_F(Painter, ZoomDoublesPositionsAndPens) {
    rig.set(Prop::Zoom, 1);
    rig.set(Prop::YkCursolEnable, 1);
    rig.setFloat(Prop::YkCursolYDat, 50);
    rig.setColor(Prop::YkCursolClr, 0xFFFFFF);
    const auto p = paint({600, 600});
    // The level cursor at y 50, 2 pixels high: rows 99 and 100.
    EXPECT_EQ(p.image.pixelColor(400, 98), QColor(kBack));
    EXPECT_EQ(p.image.pixelColor(400, 99), QColor(Qt::white));
    EXPECT_EQ(p.image.pixelColor(400, 100), QColor(Qt::white));
    EXPECT_EQ(p.image.pixelColor(400, 101), QColor(kBack));
    EXPECT_EQ(p.image.pixelColor(382, 260), rgb(kLine)); // (191, 130)
    EXPECT_EQ(p.image.pixelColor(410, 120), rgb(kAxis)); // the grid line at 60, 2 high
    EXPECT_EQ(p.image.pixelColor(410, 119), rgb(kAxis));
    // A smaller output: the thinnest pens.
    const auto small = paint({150, 150});
    EXPECT_EQ(small.image.pixelColor(120, 25), QColor(Qt::white));
    EXPECT_EQ(small.image.pixelColor(120, 24), QColor(kBack));
    EXPECT_EQ(small.image.pixelColor(120, 26), QColor(kBack));
}

TEST_F(Painter, OrderOfTheLayers) {
    rig.samples<std::int16_t>(1, {0, 100, -100, 50, 0});
    rig.set(Prop::Y1Bias, 270); // the lower half below the X texts' top at 288
    rig.set(Prop::CursolEnable, 1);
    rig.set(Prop::CursolXdat, 1);
    rig.setColor(Prop::CursolClr, 0x8000000Du); // a system colour: the classic highlight
    const auto p = paint();
    EXPECT_EQ(p.image.pixelColor(227, 289), rgb(kTextBk));      // the trace at (227, 300) lies under the band
    EXPECT_EQ(p.image.pixelColor(191, 240), QColor(0, 0, 128)); // the cursor over the trace's point
    EXPECT_EQ(p.image.pixelColor(191, 10), QColor(0, 0, 128));
}

// Bit 1 alone in graph 3 of a grid of 400 x 936: its row from 340 (high) to 400 (low); five samples at x
// 155, 216, 277, 338 and 400. Graph 1 is off, so no grid.
class DigitalPainter : public ::testing::Test {
protected:
    static constexpr QRgb kBack = 0xFF000000;
    static constexpr std::uint32_t kLine = 0x00FFFF; // yellow

    void SetUp() override {
        rig.set(Prop::DispForm, 1);
        rig.set(Prop::Haba, 400);
        rig.set(Prop::Takasa, 936);
        rig.set(Prop::ScaleX, 1);
        rig.set(Prop::AxisXScale, 4);
        rig.set(Prop::AxisY1Enable, 0);
        rig.set(Prop::AxisY2Enable, 0);
        rig.set(Prop::AxisY3Enable, 1);
        rig.set(Prop::Y3Bias, 400);
        rig.setColor(Prop::Y3LnCl, kLine);
        rig.setColor(Prop::BackColor, 0);
    }
    testkit::Painted paint(const std::vector<std::uint8_t>& dg, const std::vector<std::uint8_t>& grg) {
        rig.count(static_cast<std::int32_t>(dg.size()), false);
        rig.digitalArrays(dg.size(), {dg}, {grg});
        if (rig.load() != 0) {
            ADD_FAILURE() << "load";
        }
        rig.layOutAndBuild();
        return paintPlot(rig.ctrl, {400, 450}, kUnpainted);
    }
    QColor at(const testkit::Painted& p, int x, int y) const { return p.image.pixelColor(x, y); }

    HostRig rig;
};

TEST_F(DigitalPainter, LevelsOverSolidOrHatchedBands) {
    rig.set(Prop::GrdRtp, 0);
    auto p = paint({0, 0, 1, 1, 0}, {0, 1, 1, 0, 1});
    const QColor line = colorFromRgb(kLine);
    for (const QPoint xy : {QPoint(180, 400), QPoint(277, 370), QPoint(300, 340), QPoint(400 - 1, 340)}) {
        EXPECT_EQ(p.image.pixelColor(xy), line) << xy.x() << "," << xy.y();
    }
    // Bands from 155 to 277 and from 338 to 400, from the high level down to the low one, which they leave.
    EXPECT_EQ(at(p, 155, 340), line);
    EXPECT_EQ(at(p, 200, 399), line);
    EXPECT_EQ(at(p, 154, 350), kUnpainted);
    EXPECT_EQ(at(p, 300, 350), QColor(kBack));
    EXPECT_EQ(at(p, 200, 339), QColor(kBack));

    rig.set(Prop::GrdRtp, 1);
    p = paint({0, 0, 1, 1, 0}, {0, 1, 1, 0, 1});
    for (int y = 341; y < 399; y += 7) {
        for (int x = 156; x < 276; x += 5) {
            EXPECT_EQ(at(p, x, y), (x + y) % 2 != 0 ? line : QColor(kBack)) << x << "," << y;
        }
    }
    EXPECT_EQ(at(p, 277, 370), line); // the step over the band
}

TEST_F(DigitalPainter, LabelBoxesAndCrossedBands) {
    rig.set(Prop::DchLabel, 1);
    rig.setColor(Prop::Dch1colorH, 0x0000FF);
    rig.setColor(Prop::Dch1colorL, 0xFF0000);
    const auto p = paint({1, 1, 0, 2, 0}, {0, 0, 0, 0, 1});
    const auto outsideTexts = [&](int x, int y) {
        return std::none_of(p.report.textRects.begin(), p.report.textRects.end(),
                            [&](const QRect& r) { return r.adjusted(-1, -1, 1, 1).contains(x, y); });
    };
    ASSERT_TRUE(outsideTexts(160, 345) && outsideTexts(280, 345));
    EXPECT_EQ(at(p, 160, 345), QColor(255, 0, 0)); // high: 155 to 277
    EXPECT_EQ(at(p, 276, 399), QColor(255, 0, 0));
    EXPECT_EQ(at(p, 280, 345), QColor(0, 0, 255)); // low: 277 to 338
    EXPECT_EQ(at(p, 337, 399), QColor(0, 0, 255));
    EXPECT_EQ(at(p, 369, 370), colorFromRgb(kLine)); // the band's diagonals cross at its middle
    EXPECT_EQ(at(p, 338, 340), colorFromRgb(kLine));
    EXPECT_EQ(at(p, 345, 390), QColor(kBack)); // not filled
    EXPECT_EQ(p.report.textRects.size(), 2u);  // "ON" and "OFF"
}

TEST_F(DigitalPainter, TriggerAndCursors) {
    rig.set(Prop::TrgPntX, 2);
    rig.set(Prop::TrgD1Mak, 1);
    rig.set(Prop::TrgPntSize, 2);
    rig.setColor(Prop::TrgPntLn, 0x0000FF);
    rig.set(Prop::CursolEnable, 1);
    rig.set(Prop::CursolXdat, 1);
    rig.setColor(Prop::CursolClr, 0x00FF00);
    rig.set(Prop::CursolEnableB, 1);
    rig.set(Prop::CursolXdatB, 3);
    rig.setColor(Prop::CursolClrB, 0xFF00FF);
    rig.set(Prop::YkCursolEnable, 1);
    rig.setFloat(Prop::YkCursolYDat, 200);
    rig.setColor(Prop::YkCursolClr, 0xFFFFFF);
    rig.set(Prop::YkCursolEnableB, 1);
    rig.setFloat(Prop::YkCursolYDatB, 250);
    rig.setColor(Prop::YkCursolClrB, 0x808080);
    const auto p = paint({0, 0, 1, 1, 0}, {0, 0, 0, 0, 0});
    const auto count = [&](QColor colour, bool vertical, int fixed, int from, int to) {
        int lit = 0;
        for (int v = from; v < to; ++v) {
            lit += at(p, vertical ? fixed : v, vertical ? v : fixed) == colour ? 1 : 0;
        }
        return lit;
    };
    // Dotted lines: a pixel on, then gaps.
    const QColor red(255, 0, 0);
    EXPECT_EQ(count(red, true, 277, 0, 90), 30);
    EXPECT_EQ(count(QColor(255, 0, 255), true, 338, 0, 90), 30);
    EXPECT_EQ(count(QColor(128, 128, 128), false, 250, 160, 250), 30);
    // Solid lines.
    EXPECT_EQ(count(QColor(0, 255, 0), true, 216, 0, 90), 90);
    EXPECT_EQ(count(QColor(Qt::white), false, 200, 155, 400), 245);
    EXPECT_EQ(at(p, 154, 200), kUnpainted);
    // The trigger's triangle below bit 1's high level: (271, 340), (283, 340), (277, 352), filled.
    EXPECT_EQ(at(p, 277, 346), red);
    EXPECT_EQ(at(p, 273, 341), red);
    EXPECT_EQ(at(p, 270, 345), QColor(kBack));
}

struct EqualityCase {
    const char* what;
    std::int32_t samples;
    std::function<std::int32_t(std::int32_t i, std::uint32_t& noise)> analog;
    std::function<void(HostRig&, std::int32_t samples)> more;
};

std::int32_t noiseIn(std::uint32_t& noise, std::int32_t lo, std::int32_t hi) {
    noise = noise * 1664525u + 1013904223u;
    return lo + static_cast<std::int32_t>((noise >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
}

// Graph 1 shows CH1 over the grid, graph 3 bit 1 in bursts over bands: the picture of the built records
// equals that of every point, for the solid line and every pen style of dashes and dots, every pen width
// from 0 to 3, with zoom off and on.
TEST(PainterEquality, BuiltRecordsDrawEveryPointsPixels) {
    const auto none = [](HostRig&, std::int32_t) {};
    const EqualityCase cases[] = {
        {"noise at 1,000 samples per x", 200'001, [](auto, auto& n) { return noiseIn(n, -50000, 50000); },
         none},
        {"steps at x edges", 20'001,
         [](std::int32_t i, auto&) {
             return ((155 + static_cast<int>(i * (200.0f / 20'000))) % 2) != 0 ? 900 : -300;
         },
         none},
        {"spikes", 50'000,
         [](std::int32_t i, auto&) { return i % 997 == 0 ? 30000 : (i % 1499 == 0 ? -30000 : 5); }, none},
        {"flat", 2'000, [](auto, auto&) { return 42; }, none},
        {"sparse", 20, [](auto, auto& n) { return noiseIn(n, -100, 100); }, none},
        {"masked runs", 8'000, [](auto, auto& n) { return noiseIn(n, -500, 500); },
         [](HostRig& rig, std::int32_t samples) {
             std::vector<std::uint16_t> status(static_cast<std::size_t>(samples), 0);
             std::uint32_t n = 7;
             for (std::size_t i = 0; i < status.size();) {
                 const auto gap = static_cast<std::size_t>(noiseIn(n, 1, 40));
                 std::fill_n(status.begin() + static_cast<std::ptrdiff_t>(i),
                             std::min(gap, status.size() - i), 1);
                 i += gap + static_cast<std::size_t>(noiseIn(n, 1, 300));
             }
             rig.count(samples, true);
             rig.statusWords(status);
             rig.set(Prop::BnCkSet, 0);
         }},
        {"solid bands", 8'000, [](auto, auto& n) { return noiseIn(n, -500, 500); },
         [](HostRig& rig, std::int32_t) { rig.set(Prop::GrdRtp, 0); }},
    };
    for (const auto& c : cases) {
        HostRig rig;
        rig.set(Prop::DispForm, 1);
        rig.set(Prop::Haba, 195); // graphs 40 wide
        rig.set(Prop::Takasa, 300);
        rig.set(Prop::ScaleX, 1);
        rig.set(Prop::AxisXScale, c.samples - 1);
        rig.set(Prop::AxisY2Enable, 0);
        rig.set(Prop::AxisY3Enable, 1);
        rig.set(Prop::Y1Bias, 120);
        rig.set(Prop::Y1Amplitude, 2);
        rig.set(Prop::Y3Bias, 200);
        rig.set(Prop::Y3Amplitude, 20);
        rig.set(Prop::GrdRtp, 1);
        std::uint32_t noise = 1;
        std::vector<std::int32_t> samples(static_cast<std::size_t>(c.samples));
        for (std::int32_t i = 0; i < c.samples; ++i) {
            samples[static_cast<std::size_t>(i)] = c.analog(i, noise);
        }
        std::vector<std::uint8_t> dg(static_cast<std::size_t>(c.samples));
        std::vector<std::uint8_t> grg(static_cast<std::size_t>(c.samples));
        for (std::size_t i = 0; i < dg.size();) {
            const auto length = static_cast<std::size_t>(noiseIn(noise, 1, 600));
            const bool toggling = noiseIn(noise, 0, 2) == 0;
            const auto level = static_cast<std::uint8_t>(noiseIn(noise, 0, 1));
            const auto band = static_cast<std::uint8_t>(noiseIn(noise, 0, 1));
            for (std::size_t k = 0; k < length && i < dg.size(); ++k, ++i) {
                dg[i] = toggling ? static_cast<std::uint8_t>(noiseIn(noise, 0, 1)) : level;
                grg[i] = band;
            }
        }
        rig.count(c.samples, false);
        rig.samples(1, samples);
        rig.digitalArrays(dg.size(), {dg}, {grg});
        c.more(rig, c.samples);
        ASSERT_EQ(rig.load(), 0) << c.what;
        for (std::int32_t style = 0; style <= 4; ++style) {
            rig.set(Prop::Y1Line, style);
            for (std::int32_t width = 0; width <= 3; ++width) {
                rig.set(Prop::Y1LnBor, width);
                rig.set(Prop::Y3LnBor, width);
                rig.layOutAndBuild();
                const auto every = testkit::referencePoints(rig.ctrl);
                for (const bool zoom : {false, true}) {
                    rig.set(Prop::Zoom, zoom ? 1 : 0);
                    const QSize size = zoom ? QSize(390, 600) : QSize(195, 300);
                    const auto built = paintPlot(rig.ctrl, size, kUnpainted);
                    const auto reference = paintPlot(rig.ctrl, size, kUnpainted, {}, &every);
                    EXPECT_EQ(differences(built.image, reference.image, {}), 0)
                        << c.what << ", style " << style << ", width " << width << (zoom ? ", zoom" : "");
                }
            }
        }
    }
}

TEST(WindowPictureCache, ACursorChangeAloneDrawsThePictureAndTheCursors) {
    HostRig rig;
    testkit::FullPlot plot;
    plot.samples = 400;
    plot.width = 320;
    plot.height = 240;
    ASSERT_TRUE(testkit::setUpFullPlot(rig, plot));
    rig.layOutAndBuild();
    WindowPicture picture;
    QImage window(320, 240, QImage::Format_RGB32);
    const auto paintWindow = [&] {
        QPainter painter(&window);
        picture.paint(rig.ctrl, painter, window.rect(), 1.0);
    };
    // The whole paint of a window, erased with the background first.
    const auto whole = [&] {
        return paintPlot(rig.ctrl, {320, 240}, colorFromRgb(plot.scheme->background)).image;
    };

    paintWindow();
    paintWindow();
    EXPECT_EQ(picture.renders(), 1);
    EXPECT_EQ(window, whole());

    // As the trace view moves a cursor: its position written, then the passes of a full draw again, which
    // give the same results.
    rig.set(Prop::CursolXdat, 250);
    rig.setFloat(Prop::YkCursolYDat, 30);
    ASSERT_EQ(rig.layOutAndBuild(), 0);
    const auto expected = whole();
    const auto bottom = std::as_const(rig.ctrl).layout().refresh.bottom;
    paintWindow();
    EXPECT_EQ(picture.renders(), 1);
    EXPECT_EQ(window, expected);
    EXPECT_EQ(std::as_const(rig.ctrl).layout().refresh.bottom, bottom);

    rig.setColor(Prop::AxisColor, 0x00FFFF); // read by the painter
    paintWindow();
    EXPECT_EQ(picture.renders(), 2);
    EXPECT_EQ(window, whole());
    rig.ctrl.GrpRebuildPoints();
    paintWindow();
    EXPECT_EQ(picture.renders(), 2);
    ASSERT_EQ(rig.ctrl.FuncGrpXMove(1, 1), 0); // new points
    paintWindow();
    EXPECT_EQ(picture.renders(), 3);
    EXPECT_EQ(window, whole());
}

// A window painted as its paint events come: each paint draws only the part the control asked to
// repaint since the one before, over what the window showed. After real-time refreshes that add samples
// to the window it shows what a fresh paint of the whole plot shows, pixel for pixel; so after a new page,
// a change of scale and a cursor move.
TEST(WindowPictureCache, PartsRedrawnAfterAppendsEqualAFreshPaint) {
    HostRig rig;
    testkit::FullPlot plot;
    plot.samples = 2000;
    plot.width = 640;
    plot.height = 480;
    ASSERT_TRUE(testkit::setUpFullPlot(rig, plot));
    alignas(4) std::int32_t count = 120;
    const plat::com::HostBufferRegistration countMemory(&count, sizeof count);
    std::vector<std::uint16_t> status(2000);
    for (std::size_t i = 0; i < status.size(); ++i) {
        status[i] = i % 97 == 50 || i % 97 == 51 ? 1 : 0; // short gaps: the runs of masked mode
    }
    const plat::com::HostBufferRegistration statusMemory{std::span<const std::uint16_t>(status)};
    rig.set(Prop::TraceSelect, 1);
    rig.set(Prop::TraceRealCont, countMemory.handle());
    rig.set(Prop::TraceStatus, statusMemory.handle());
    rig.set(Prop::BnCkFnc, 1);
    rig.set(Prop::TraceDatRFlsh, 1);
    rig.set(Prop::AxisXScale, 400);
    rig.set(Prop::SubXAxisWd, 40);
    ASSERT_EQ(rig.ctrl.FuncGrpDraw(0), 0);

    WindowPicture picture;
    QImage window(640, 480, QImage::Format_RGB32);
    window.fill(Qt::magenta);
    // Paints what was asked to be repainted since the last paint, part by part.
    std::size_t partsSeen = 0;
    int wholeSeen = 0;
    const auto paintAsked = [&] {
        QPainter painter(&window);
        if (rig.host.invalidations != wholeSeen) {
            picture.paint(rig.ctrl, painter, window.rect(), window.rect(), 1.0);
        } else {
            for (std::size_t i = partsSeen; i < rig.host.invalidatedParts.size(); ++i) {
                const RectXY& p = rig.host.invalidatedParts[i];
                picture.paint(rig.ctrl, painter, window.rect(),
                              QRect(QPoint(p.left, p.top), QPoint(p.right - 1, p.bottom - 1)), 1.0);
            }
        }
        wholeSeen = rig.host.invalidations;
        partsSeen = rig.host.invalidatedParts.size();
    };
    const auto fresh = [&] {
        return paintPlot(rig.ctrl, {640, 480}, colorFromRgb(plot.scheme->background)).image;
    };
    paintAsked();
    ASSERT_EQ(window, fresh());

    // Refreshes as the trace view's tick makes them, up to a new page twice over.
    int pages = 0;
    for (count = 150; count < 1000; count += 37) {
        const std::int32_t start = rig.ctrl.window().WindowStart;
        ASSERT_EQ(rig.ctrl.FuncGrpRealRflash(), 0);
        ASSERT_EQ(rig.ctrl.FuncGrpXMove(0, 1), 0);
        pages += rig.ctrl.window().WindowStart != start ? 1 : 0;
        paintAsked();
        ASSERT_EQ(window, fresh()) << "at " << count;
    }
    EXPECT_EQ(pages, 2);
    EXPECT_GT(picture.partRenders(), 10);
    const int renders = picture.renders();

    // A change of scale draws it all again.
    rig.setFloat(Prop::AxisY1PScale, rig.prop(Prop::AxisY1PScale) / 2);
    ASSERT_EQ(rig.ctrl.FuncGrpDraw(1), 0);
    paintAsked();
    EXPECT_EQ(window, fresh());
    EXPECT_EQ(picture.renders(), renders + 1);

    // A cursor moved by the trace view: its time written, then a full draw to the same results.
    rig.set(Prop::CursolXdat, 850);
    ASSERT_EQ(rig.ctrl.FuncGrpDraw(1), 0);
    paintAsked();
    EXPECT_EQ(window, fresh());
    EXPECT_EQ(picture.renders(), renders + 1);
}

TEST(RowPainter, MarkedEdgeSecondaryLinesAndCaptionBox) {
    // Two analog graphs of the row layout at 300 x 300, rows 5 to 134 and 149 to 278.
    HostRig rig;
    rig.set(Prop::ColumCount, 2); // no digital columns: the captions stand at the left margin
    rig.set(Prop::ScaleX, 1);
    rig.set(Prop::AxisXScale, 100);
    rig.set(Prop::SubXAxisWd, 10);
    rig.set(Prop::SubXAxisLn, 0);
    rig.setColor(Prop::AxisColor, 0x0000C0);
    rig.setColor(Prop::SubXAxisCl, 0x00C000);
    rig.setColor(Prop::YTxtBCl, 0xC0C000);
    rig.setText(Prop::Y1Text, "Speed");
    rig.setText(Prop::TitleText, "Title");
    rig.count(3, false);
    rig.samples<std::int16_t>(1, {3, 3, 3}); // along the graphs' tops
    rig.samples<std::int16_t>(2, {3, 3, 3});
    ASSERT_EQ(rig.load(), 0);
    rig.layOutAndBuild();
    const auto& l = std::as_const(rig.ctrl).layout();
    const auto& graphs = std::as_const(rig.ctrl).graphSlots();
    ASSERT_EQ(graphs[0].Marked, 1);
    const auto p = paintPlot(rig.ctrl, {300, 300}, kUnpainted);
    const QColor axis = colorFromRgb(0x0000C0);
    const int middle1 = graphs[0].Middle + 10; // clear of the label ticks
    const int middle2 = graphs[1].Middle + 10;
    EXPECT_EQ(p.image.pixelColor(l.GraphLeft, middle1), axis);
    EXPECT_EQ(p.image.pixelColor(l.GraphLeft - 1, middle1), axis); // the mark: a second edge, 1 further left
    EXPECT_EQ(p.image.pixelColor(l.GraphLeft, middle2), axis);
    EXPECT_NE(p.image.pixelColor(l.GraphLeft - 1, middle2), axis);
    const int division = l.xDivisions->DivisionX[0];
    EXPECT_EQ(p.image.pixelColor(division, (graphs[0].Bottom + graphs[1].Top) / 2), colorFromRgb(0x00C000));
    EXPECT_EQ(p.image.pixelColor(division, graphs[1].Bottom), colorFromRgb(0x00C000));
    // The caption's box: from the graph's bottom up by five characters of the axis face, one text line
    // wide, under the text.
    const auto inBox = [&p](int x, int y) {
        const QColor c = p.image.pixelColor(x, y);
        return c == colorFromRgb(0xC0C000) || c == QColor(Qt::black);
    };
    // Measured at the box's left edge, which the upright text does not reach.
    int top = graphs[0].Bottom - 1;
    while (top > graphs[0].Top && inBox(l.CaptionX, top)) {
        --top;
    }
    const int height = graphs[0].Bottom - 1 - top;
    EXPECT_GE(height, 5 * 5) << "five characters of at least 5 pixels";
    EXPECT_LE(height, 5 * 9) << "five characters of at most 9 pixels";
    int width = 0;
    while (inBox(l.CaptionX + width, graphs[0].Bottom - 1)) {
        ++width;
    }
    EXPECT_GE(width, 8) << "one line of the axis face";
    int box = 0;
    for (int y = top + 1; y < graphs[0].Bottom; ++y) {
        for (int x = l.CaptionX; x < l.CaptionX + width; ++x) {
            box += p.image.pixelColor(x, y) == colorFromRgb(0xC0C000) ? 1 : 0;
            // Filled throughout: the box's colour or the text's ink, smoothed at its edges.
            EXPECT_NE(p.image.pixelColor(x, y), kUnpainted) << x << "," << y;
        }
    }
    EXPECT_GT(box, 0);
    EXPECT_EQ(p.image.pixelColor(l.CaptionX, top), kUnpainted);
    // The title at the label column's right end, and the rest of the texts.
    ASSERT_FALSE(p.report.textRects.empty());
    EXPECT_EQ(p.report.textRects.front().topLeft(), QPoint(l.LabelRight, 5));
}

// The axis texts' face: a name this machine lacks must not fall back to a serif face (the Chinese serif
// faces come first on many machines), and an installed face is used as named.
TEST(PlotFont, AFaceNotInstalledBecomesTheFixedPitchFaceNeverASerifOne) {
    for (const char* face : {"Sans Serif", "宋体", "", "No Such Face"}) {
        const QFontInfo info(plotFont(face, 90));
        EXPECT_FALSE(info.family().contains("Serif", Qt::CaseInsensitive))
            << face << ": " << info.family().toStdString();
        EXPECT_TRUE(info.fixedPitch()) << face << ": " << info.family().toStdString();
    }
    const QFontInfo named(plotFont("DejaVu Sans Mono", 90));
    EXPECT_EQ(named.family(), "DejaVu Sans Mono");
}
