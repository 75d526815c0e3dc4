// The trace window in the running program over the simulated drive of station 256: its menu's Copy and
// Save, and the window's plot before any capture.
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "mainframefixture.h"
#include "platform/qt/childframe.h"
#include "platform/qt/controlid.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/resourcetext.h"
#include "sorvin/sorvin.h"
#include "testsupport/menuclicks.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/acquisition/tracesession.h"
#include "trace/files/wvffile.h"
#include "trace/scope/tracetables.h"
#include "trace/settings/tracetrigger.h"
#include "trace/view/graphpanel.h"
#include "trace/view/rtmdoc.h"
#include "trace/view/rtmview.h"
#include "tracesamples.h"

#include <cstdlib>
#include <filesystem>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <vector>

namespace {

using apptest::MainFrameTest;
using namespace drovane;

class TraceWindowTest : public MainFrameTest {
protected:
    CRtmView& openTrace() {
        start();
        giveTraceFiles();
        // The shipped trace sources, which a triggered start looks its trigger up in.
        for (const char* name : {"MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI", "MDL_FP_ENG.INI"}) {
            program_.copyShipped(name);
        }
        document_ = dynamic_cast<CRtmDoc*>(newDocument(".WVF"));
        EXPECT_NE(document_, nullptr);
        auto* view = dynamic_cast<CRtmView*>(frame().activeView());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // The menu bar's action for command id (the toolbar has none of these).
    QAction* menuAction(unsigned id) {
        frame().UpdateCommandUi();
        const auto actions = frame().commandActions(id);
        return actions.empty() ? nullptr : actions.front();
    }

    // The view's own mode radio: the graph panel's channel radios share its ids.
    static QRadioButton* modeButton(CRtmView& view, int id) {
        for (auto* button : view.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (platqt::controlId(button) == id) {
                return button;
            }
        }
        return nullptr;
    }
    // The bytes of a .WVF file of 69 samples on the window's channels, taken in real time (mode 0) or
    // triggered on channel 1 (mode 1), at a period and with a time span by their codes.
    static std::string captureFileBytes(std::int32_t mode, std::int16_t periodCode, std::int16_t spanCode) {
        constexpr std::uint32_t kCount = 69;
        WvfSavePlan plan;
        plan.stored.format = 1;
        plan.stored.kind = 1;
        plan.stored.settings = traceContext().settings;
        TraceSettings& s = plan.stored.settings;
        s.nMode = mode;
        s.nPeriodCode = periodCode;
        s.nTimeBaseCode = spanCode;
        s.bTrigSource.fill(0);
        s.bTrigSource[0] = 1;
        s.nTrigLevelPct[0] = 50;
        s.nTrigEdge[0] = 1;
        plan.stored.samplePeriodMs = static_cast<std::int16_t>(samplePeriodMs(periodCode));
        plan.stored.sampleCount = kCount;
        plan.count = kCount;
        std::vector<std::int32_t> samples(kCount);
        for (std::uint32_t i = 0; i < kCount; ++i) {
            samples[i] = static_cast<std::int32_t>(10 * i);
        }
        WvfSampleSource source;
        source.columns[0] = samples.data();
        return encodeWvfFile(plan, source);
    }
    // Start pressed as the user presses it, with channel 1 the trigger as the trigger page sets it.
    static void pressStart(CRtmView& view) {
        triggerblock::setAnalogTrigger(traceContext().triggerBlock, 0, 1);
        QTest::mouseClick(platqt::findControl<QPushButton>(&view, kIdcTraceStartStop), Qt::LeftButton);
    }
    // The trace stopped with the button, and a capture still being read ended.
    bool stopTrace(CRtmView& view) {
        pressStart(view);
        return pumpUntil([&view] { return !view.session().busy(); });
    }

    CRtmDoc* document_ = nullptr;
};

// A file opened into the window brings the mode and time span it was captured with: the mode buttons,
// the time list and the next start follow it, whichever mode was chosen before.
TEST_F(TraceWindowTest, AnOpenedFilesModeAndSpanAreWhatTheWindowShowsAndStarts) {
    CRtmView& view = openTrace();
    ASSERT_TRUE(modeButton(view, kIdcTraceRealTime)->isChecked());
    QListWidget* spans = view.graphPanel()->timeBaseList;

    boxes_.answer(platqt::IDOK); // keep new traces possible
    ASSERT_EQ(theApp.OpenDocumentFile(file("trg.WVF", captureFileBytes(1, 3, 0))), document_);
    EXPECT_TRUE(modeButton(view, kIdcTraceSingle)->isChecked());
    EXPECT_FALSE(modeButton(view, kIdcTraceRealTime)->isChecked());
    ASSERT_EQ(spans->count(), 14);
    EXPECT_EQ(spans->currentItem()->text(), QStringLiteral("100ms"));
    EXPECT_EQ(view.plot().GetAxisXScale(), 100);
    pressStart(view);
    EXPECT_TRUE(view.session().captureOutstanding())
        << (boxes_.count() > 0 ? boxes_.last().text : std::string());
    EXPECT_EQ(timeBaseOfSettings(traceContext().settings), 100);
    ASSERT_TRUE(stopTrace(view));

    boxes_.answer(platqt::IDNO); // the capture started is not saved
    boxes_.answer(platqt::IDOK);
    ASSERT_EQ(theApp.OpenDocumentFile(file("rt.WVF", captureFileBytes(0, 7, 3))), document_);
    EXPECT_TRUE(modeButton(view, kIdcTraceRealTime)->isChecked());
    ASSERT_EQ(spans->count(), 16);
    EXPECT_EQ(spans->currentItem()->text(), QStringLiteral("10s"));
    EXPECT_EQ(view.plot().GetAxisXScale(), 10000);
    pressStart(view);
    EXPECT_EQ(traceContext().areas.traceState, kTraceRunning);
    EXPECT_FALSE(view.session().captureOutstanding()) << "a real-time trace";
    EXPECT_EQ(timeBaseOfSettings(traceContext().settings), 10000);
    ASSERT_TRUE(stopTrace(view));
}

// The title names the file whose samples are on show: a start drops it at once, whichever the mode.
TEST_F(TraceWindowTest, AStartUntitlesTheWindowAtOnce) {
    CRtmView& view = openTrace();
    platqt::ChildFrame* window = view.GetParentFrame();
    ASSERT_NE(window, nullptr);
    const QString title = QString::fromStdString(platqt::loadString(kIdsTraceTitle));
    for (const std::int32_t mode : {1, 0}) {
        SCOPED_TRACE(mode);
        if (mode == 0) {
            boxes_.answer(platqt::IDNO); // the triggered trace started before is not saved
        }
        boxes_.answer(platqt::IDOK);
        ASSERT_EQ(theApp.OpenDocumentFile(file("shown.WVF", captureFileBytes(mode, 3, 0))), document_);
        ASSERT_EQ(window->windowTitle(), title + " - shown.WVF");
        pressStart(view);
        ASSERT_TRUE(view.session().busy()) << (boxes_.count() > 0 ? boxes_.last().text : std::string());
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_TRUE(document_->GetPathName().empty());
        ASSERT_TRUE(stopTrace(view));
    }
}

TEST_F(TraceWindowTest, EditCopyPutsThePlotOnTheClipboard) {
    CRtmView& view = openTrace();
    QAction* copy = menuAction(kIdcTraceCopy);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_TRUE(copy->isEnabled());
    QGuiApplication::clipboard()->clear();
    boxes_.answer(platqt::IDOK);
    copy->trigger();
    testsupport::runChosenCommands(frame());
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), view.plot().window()->size());
    // The plot's own face over its background colour, not a blank picture.
    const QImage grabbed = view.plot().window()->grab().toImage().convertToFormat(image.format());
    int same = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            same += image.pixel(x, y) == grabbed.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(same, image.width() * image.height() * 9 / 10);
}

TEST_F(TraceWindowTest, FileSaveWritesATraceWithANameInPlace) {
    CRtmView& view = openTrace();
    ASSERT_NE(menuAction(platqt::kIdFileSave), nullptr);
    EXPECT_EQ(menuAction(platqt::kIdFileSave)->shortcut(), QKeySequence("Ctrl+S"));
    ASSERT_NE(menuAction(platqt::kIdFileSaveAs), nullptr);
    apptest::giveTraceSamples();
    const std::filesystem::path path = data_.path() / "kept.WVF";
    document_->SetPathName(path.string(), false);
    menuAction(platqt::kIdFileSave)->trigger();
    testsupport::runChosenCommands(frame());
    EXPECT_EQ(dialogs_.count(), 0U) << "a trace with a name saves without asking for one";
    EXPECT_TRUE(std::filesystem::exists(path));
    // The window names the file while its samples are on show, and only then.
    platqt::ChildFrame* window = view.GetParentFrame();
    ASSERT_NE(window, nullptr);
    const QString title = QString::fromStdString(platqt::loadString(kIdsTraceTitle));
    EXPECT_EQ(window->windowTitle(), title + " - kept.WVF");
    document_->samplesReplaced();
    EXPECT_EQ(window->windowTitle(), title);
}

// The window's first place, whether a file named on the command line opens it before the main window
// shows or File New opens it in the running program: inside the main window's area, centred, and as large
// as the area lets it be up to its own size.
class TraceWindowPlacement : public TraceWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TraceWindowPlacement, OpensCentredAtAUsableSizeInsideTheMainWindow) {
    giveTraceFiles();
    if (GetParam()) {
        theApp.setCommandLine({file("capture.wvf", traceFileBytes())});
        start();
    } else {
        start();
        ASSERT_NE(newDocument(".WVF"), nullptr);
    }
    ASSERT_TRUE(pumpUntil([this] { return frame().isVisible() && frame().activeChildFrame() != nullptr; }));
    const platqt::ChildFrame& window = *frame().activeChildFrame();
    const QRect area = frame().clientArea();
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    ASSERT_FALSE(traceFrameSize(0, available.width(), available.height()).maximised);
    const auto* view = dynamic_cast<const CRtmView*>(window.GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(window.size(), view->firstFrameSize(available.size()).boundedTo(area.size()));
    EXPECT_GE(window.width(), std::min(600, area.width()));
    EXPECT_GE(window.height(), std::min(400, area.height()));
    EXPECT_TRUE(area.contains(window.geometry()));
    EXPECT_LE(std::abs(window.geometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(window.geometry().center().y() - area.center().y()), 1);
}

INSTANTIATE_TEST_SUITE_P(Openings, TraceWindowPlacement, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& opening) {
                             return opening.param ? "CommandLine" : "FileNew";
                         });

} // namespace
