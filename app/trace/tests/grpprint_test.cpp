// The printed trace page and the plot's picture: the property copy into the clone, pages drawn on an
// image and into a PDF, and the clipboard picture.
#include "platform/component/classfactory.h"
#include "platform/component/registry.h"
#include "platform/qt/devicecontext.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"
#include "trace/print/grpprint.h"
#include "trace/view/traceviewhooks.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <map>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <set>

namespace {

using drovane::CWavomat;
using plat::com::DispId;
using plat::com::Variant;

// Answers every property with a value of its own and records the puts.
class RecordingDispatch : public plat::com::Dispatch {
public:
    [[nodiscard]] std::optional<DispId> idOfName(std::string_view) const override { return std::nullopt; }
    [[nodiscard]] plat::com::HResult getProperty(DispId id, Variant& value) override {
        value = Variant(std::int32_t{id});
        return plat::com::S_OK;
    }
    [[nodiscard]] plat::com::HResult putProperty(DispId id, const Variant& value) override {
        puts.emplace_back(id, value);
        return plat::com::S_OK;
    }
    [[nodiscard]] plat::com::HResult invoke(DispId, std::span<const Variant>, Variant&) override {
        return plat::com::S_OK;
    }
    std::vector<std::pair<DispId, Variant>> puts;
};

TEST(GrpPrintCopy, CopiesTheFirst323PropertiesAndBackColorWithThePrintedColoursFixed) {
    auto screen = std::make_shared<RecordingDispatch>();
    auto clone = std::make_shared<RecordingDispatch>();
    CWavomat from;
    CWavomat to;
    from.attach(screen);
    to.attach(clone);
    drovane::copyPlotForPrint(from, to);

    std::map<DispId, std::vector<Variant>> put;
    for (const auto& [id, value] : clone->puts) {
        put[id].push_back(value);
    }
    for (DispId id = 1; id <= 323; ++id) {
        ASSERT_TRUE(put.contains(id)) << id;
    }
    EXPECT_TRUE(put.contains(plat::com::DISPID_BACKCOLOR));
    EXPECT_EQ(put.size(), 324U) << "nothing of 324 and above";
    EXPECT_EQ(put[40].back().asInt32(), 40); // copied as read
    // Axis colour (28), sub-axis colour (66) and the read-out ground (310) end fixed.
    EXPECT_EQ(put[28].back().asColor().value, 0U);
    EXPECT_EQ(put[66].back().asColor().value, 0U);
    EXPECT_EQ(put[310].back().asColor().value, 0xFFFFFFU);
}

// A registered plot control and one on screen, in a window of its own.
class TracePrint : public ::testing::Test {
protected:
    TracePrint() {
        plat::com::setRegistryFileOverride(dir_ / "components.ini");
        const auto path = std::filesystem::canonical(testsupport::builtProgramFolder() / "libWavomat.so");
        library_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(library_, nullptr) << ::dlerror();
        auto* registerServer =
            reinterpret_cast<plat::com::DllRegisterServerFunction>(::dlsym(library_, "DllRegisterServer"));
        EXPECT_EQ(registerServer(), plat::com::S_OK);
        parent_.resize(700, 500);
        EXPECT_TRUE(plot_.Create(&parent_, QRect(10, 10, 640, 400), 1));
        plot_.SetHidari(20);
        plot_.SetUe(20);
        plot_.SetHaba(600);
        plot_.SetTakasa(360);
        plot_.SetSampleTime(10);
        plot_.SetAxisXScale(400);
    }
    ~TracePrint() override { plat::com::setRegistryFileOverride({}); }

    // One page drawn on a white image of a small printer's size.
    QImage page(CGrpPrint& print, int number) {
        QImage image(1240, 1754, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        platqt::DeviceContext dc(painter);
        print.Draw(dc, number);
        return image;
    }

    testsupport::LanguageScope language_{"ENG"};
    testsupport::TempFolder dir_;
    void* library_ = nullptr;
    QWidget parent_;
    CWavomat plot_;
};

TEST_F(TracePrint, TheCloneTakesThePlotWithoutAWindowAndMovesToItsPage) {
    plot_.SetAxisXOffset(250);
    CGrpPrint print(1, &parent_, plot_);
    ASSERT_TRUE(print.hasClone());
    EXPECT_EQ(print.clone().window(), nullptr);
    EXPECT_EQ(print.clone().GetTakasa(), 360);
    EXPECT_EQ(print.clone().GetXYTxtBkClr(), 0xFFFFFFU);
    EXPECT_EQ(print.clone().GetZoom(), 1);
    EXPECT_EQ(print.nPageSpan, 400);
    EXPECT_EQ(print.nPageCount, 0);

    const QImage blank = page(print, 1);
    EXPECT_EQ(blank.pixel(600, 300), QColor(Qt::white).rgb()) << "a page count of 0 draws nothing";
}

TEST_F(TracePrint, APageHoldsTheGraphFramedAndTheLegend) {
    plot_.SetBackColor(0x00C000); // the clone's drawing shows as green inside the frame
    for (const char* language : {"ENG", "CHS"}) {
        testsupport::LanguageScope edition{language};
        CGrpPrint print(1, &parent_, plot_);
        print.SetChannelNames({"Output frequency", "Current", "", "Run"});
        print.nPageCount = 2;
        print.SelectPage(2);
        const QImage image = page(print, 2);
        image.save(QString::fromStdString((dir_ / "page.png").string()));
        if (const char* keep = std::getenv("TRACE_PRINT_PNG"); keep != nullptr) {
            image.save(QString(keep) + language + ".png");
        }
        // The frame's left edge runs down from the top margin.
        int dark = 0;
        for (int y = 200; y < 600; ++y) {
            dark += qGray(image.pixel(0, y)) < 128 ? 1 : 0;
        }
        EXPECT_GT(dark, 300) << language;
        EXPECT_EQ(QColor(image.pixel(600, 400)), QColor(0, 0xC0, 0)) << language;
        EXPECT_EQ(QColor(image.pixel(600, 1700)), QColor(Qt::white)) << language;
    }
}

TEST_F(TracePrint, ATwoPageTracePrintsTwoPdfPages) {
    const auto path = dir_ / "trace.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path.string()));
    printer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b); // text kept searchable
    QPainter painter(&printer);
    platqt::DeviceContext dc(painter);
    const stChannelNames names{"Speed"};
    for (int p = 1; p <= 2; ++p) {
        if (p > 1) {
            printer.newPage();
        }
        ASSERT_TRUE(drovane::printTracePage(dc, &parent_, plot_, p, 2, names));
    }
    painter.end();
    const std::string pdf = dir_.read("trace.pdf");
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
}

TEST_F(TracePrint, TheClipboardPictureIsThePlotOnWhite) {
    plot_.SetBackColor(0x00C000); // the graphs' ground
    plot_.FuncGrpRsize();         // laid out and drawn as the window shows it
    plot_.FuncGrpDraw(0);
    const QImage image = drovane::plotImage(plot_);
    EXPECT_EQ(image.size(), plot_.window()->size());
    EXPECT_EQ(QColor(image.pixel(300, 100)), QColor(0, 0xC0, 0)) << "within the graphs";
    // The plot grounds only its graphs: left of them and below the time texts the picture is white.
    EXPECT_EQ(QColor(image.pixel(10, 100)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(300, 390)), QColor(Qt::white));
}

} // namespace
