// The trace view's scrolling, cursors, drags and read-outs over the real plot control, with a trace of
// its own on show: 10 ms samples, a window of 1 s (100 samples).
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/lebytes.h"
#include "platform/qt/controlid.h"
#include "platform/qt/resourcetext.h"
#include "sorvin/sorvin.h"
#include "testsupport/dialoganswerer.h"
#include "testsupport/eventpump.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"
#include "trace/files/tracefilestore.h"
#include "trace/view/graphpanel.h"
#include "trace/view/measurepanel.h"
#include "trace/view/tracecursor.h"
#include "trace/view/tracepanelrules.h"
#include "ui/controls/latchbutton.h"
#include "viewsurroundings.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <set>
#include <string>
#include <vector>

using namespace drovane;

namespace {

class TraceCursorView : public ::testing::Test {
protected:
    // The view opened, then a trace of count samples loaded into it (channel 1 holds 10 x index), with a
    // status word per sample when asked.
    CRtmView& open(int count, bool withStatus = false, std::int16_t periodCode = 3) {
        view_ = std::make_unique<CRtmView>();
        TraceSettings& settings = traceContext().settings;
        settings.nPeriodCode = periodCode; // 3: 10 ms
        settings.nTimeBaseCode = 0;        // 1 s
        view_->resize(1000, 560);
        view_->OnInitialUpdate();
        TraceAreas& areas = traceContext().areas;
        EXPECT_EQ(GetTraceDataArea(1, &areas.a, 4 * count), 1);
        for (int i = 0; i < count; ++i) {
            areas.a.channels[0][i] = 10 * i;
        }
        areas.a.count = static_cast<std::uint32_t>(count);
        EXPECT_TRUE(!withStatus || allocateStatusBuffer(areas, 4 * count));
        boxes_.answer(platqt::IDOK); // keep new traces possible
        view_->OnUpdate(nullptr, 0, nullptr);
        return *view_;
    }
    QString text(int id) { return platqt::findControl<QLineEdit>(view_.get(), id)->text(); }
    CRtmMeasure& measure() { return *view_->measurePanel(); }
    // The view's own mode radio: the graph panel's channel radios share its ids.
    QRadioButton* modeButton(int id) {
        for (auto* button : view_->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (platqt::controlId(button) == id) {
                return button;
            }
        }
        return nullptr;
    }

    testsupport::LanguageScope language_{"ENG"};
    tracetest::ViewSurroundings around_;
    testsupport::MessageBoxAnswerer& boxes_ = around_.boxes;
    std::unique_ptr<CRtmView>& view_ = around_.view;
};

TEST_F(TraceCursorView, TheTimeBarGoesToEitherEnd) {
    CRtmView& view = open(1000);
    QScrollBar* bar = view.timeScrollBar();
    view.OnHScroll(kScrollToEnd, 0, bar);
    EXPECT_EQ(bar->value(), 999);
    EXPECT_EQ(view.windowStart(), 999);
    EXPECT_EQ(text(kIdcTraceWindowStart), QStringLiteral("9990"));
    EXPECT_EQ(view.plot().GetAxisXOffset(), 9990);
    EXPECT_EQ(traceContext().wvfHeader.windowStartMs, 9990);
    // To the start steps on by the whole trace and lands at the start.
    view.OnHScroll(kScrollToStart, 0, bar);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(view.windowStart(), 0);
    EXPECT_EQ(text(kIdcTraceWindowStart), QStringLiteral("0"));
    EXPECT_EQ(view.plot().GetAxisXOffset(), 0);
    view.OnHScroll(kScrollPageOn, 0, bar);
    EXPECT_EQ(view.windowStart(), 10);
    EXPECT_EQ(platqt::findControl<QLabel>(&view, kIdcTraceWindowText)->text(),
              QStringLiteral("100 ms - 1100 ms"));
}

// A mode chosen while a trace is on show is for the next capture: the samples on show keep their
// period, and the window text reads what the plot's time axis shows.
TEST_F(TraceCursorView, AModeChosenWithATraceOnShowLeavesItsWindowAsThePlotShowsIt) {
    struct Case {
        int mode;
        std::int16_t periodCode;
        int period;
    };
    for (const Case c :
         {Case{kIdcTraceSingle, 7, 200}, Case{kIdcTraceRepeat, 7, 200}, Case{kIdcTraceSingle, 0, 1}}) {
        SCOPED_TRACE(c.mode);
        CRtmView& view = open(69, false, c.periodCode);
        view.show();
        view.OnHScroll(kScrollThumbPosition, 52, view.timeScrollBar());
        const int start = 52 * c.period;
        ASSERT_EQ(view.plot().GetAxisXOffset(), start);
        QTest::mouseClick(modeButton(c.mode), Qt::LeftButton);
        ASSERT_EQ(traceContext().settings.nMode, 1);
        EXPECT_EQ(view.plot().GetAxisXOffset(), start);
        EXPECT_EQ(traceContext().wvfHeader.samplePeriodMs, c.period);
        EXPECT_EQ(view.windowStart(), 52);
        EXPECT_EQ(text(kIdcTraceWindowStart), QString::number(start));
        EXPECT_EQ(platqt::findControl<QLabel>(&view, kIdcTraceWindowText)->text(),
                  QStringLiteral("%1 ms - %2 ms").arg(start).arg(start + 1000));
        EXPECT_EQ(traceContext().wvfHeader.windowStartMs, start);
        // And back: the real-time mode alike.
        QTest::mouseClick(modeButton(kIdcTraceRealTime), Qt::LeftButton);
        EXPECT_EQ(view.windowStart(), 52);
        EXPECT_EQ(traceContext().wvfHeader.samplePeriodMs, c.period);
        view_.reset();
    }
}

// Until a new capture, the samples on show are read at the period they were taken with, whatever mode
// was chosen since: the read-outs, a jump, both cursors' rows, a redraw by the settings sheet and a save
// of the window alone.
TEST_F(TraceCursorView, ASamplesPeriodOutlastsAModeChosenSince) {
    CRtmView& view = open(69, false, 7); // 200 ms
    // As a capture leaves them, or a file: the header describes the samples on show.
    traceContext().wvfHeader.settings = traceContext().settings;
    traceContext().wvfHeader.sampleCount = 69;
    view.show();
    auto* tabs = platqt::findControl<QTabWidget>(&view, kIdcTraceTab);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    ASSERT_TRUE(measure().isVisible());
    CRtmMeasure& panel = measure();
    const auto box = [&panel](int id) { return platqt::findControl<QLineEdit>(&panel, id)->text(); };
    QTest::mouseClick(modeButton(kIdcTraceSingle), Qt::LeftButton);
    ASSERT_EQ(traceContext().settings.nPeriodCode, 3); // 10 ms for the next capture

    view.OnHScroll(kScrollThumbTrack, 41, view.cursorScrollBar());
    EXPECT_EQ(box(2799), QStringLiteral("8200"));
    EXPECT_EQ(text(kIdcTraceCursorTime), QStringLiteral("8200"));
    QTest::mouseClick(panel.jumpButtons[0], Qt::LeftButton);
    EXPECT_EQ(view.cursorScrollBar()->value(), 41);
    EXPECT_EQ(box(2799), QStringLiteral("8200"));
    const QString atA = box(13121);
    EXPECT_FALSE(atA.isEmpty());

    // Cursor B to sample 60, then both cursors.
    QTest::mouseClick(panel.choiceButtons[1], Qt::LeftButton);
    view.OnHScroll(kScrollThumbTrack, 60, view.cursorScrollBar());
    const QString atB = box(2774);
    EXPECT_FALSE(atB.isEmpty());
    QTest::mouseClick(panel.choiceButtons[2], Qt::LeftButton);
    EXPECT_EQ(box(2799), QStringLiteral("8200"));
    EXPECT_EQ(box(2800), QStringLiteral("12000"));
    EXPECT_EQ(box(2801), QStringLiteral("3800"));
    EXPECT_EQ(box(13121), atA);
    EXPECT_EQ(box(2774), atB);
    EXPECT_FALSE(box(2782).isEmpty());

    // Settings confirmed, and the question whether to drop the trace answered Cancel: it is drawn again
    // as it was taken.
    testsupport::DialogAnswerer sheets;
    sheets.answer([](QDialog&) {}, QDialog::Accepted);
    boxes_.answer(platqt::IDCANCEL);
    view.OnTraceSettings();
    ASSERT_EQ(boxes_.last().text, platqt::loadString(kIdsTraceApplyDrops));
    EXPECT_EQ(view.plot().GetSampleTime(), 200);
    EXPECT_EQ(traceContext().wvfHeader.samplePeriodMs, 200);

    // The window of 1 s from sample 52 saved alone: its five samples.
    view.OnHScroll(kScrollThumbPosition, 52, view.timeScrollBar());
    ASSERT_EQ(traceContext().wvfHeader.windowStartMs, 52 * 200);
    traceContext().settings.nSaveWindowOnly = 1;
    testsupport::TempFolder folder;
    ASSERT_EQ(storeTraceFile(traceContext(), folder / "window.WVF", [] { return true; }),
              TraceStoreResult::Stored);
    const std::string file = folder.read("window.WVF");
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    const WvfHeaderRead read = readWvfHeader(bytes, 69);
    ASSERT_EQ(read.error, WvfReadError::None);
    EXPECT_EQ(read.header.sampleCount, 5U);
    EXPECT_EQ(read.header.samplePeriodMs, 200);
    EXPECT_EQ(plat::le::load<std::int32_t>(bytes, kWvfHeaderSize), 10 * 52); // channel 1 of sample 52
}

TEST_F(TraceCursorView, AStepOverTheWindowsEndMovesTheWindow) {
    CRtmView& view = open(1000);
    view.SetCursorScrollPos(99);
    view.MoveTimeCursor(kScrollLineOn, 0);
    EXPECT_EQ(view.cursorScrollBar()->value(), 100);
    EXPECT_EQ(view.windowStart(), 1);
    EXPECT_EQ(view.plot().GetCursolXdat(), 1000);
    EXPECT_EQ(text(kIdcTraceCursorTime), QStringLiteral("1000"));

    view.OnHScroll(kScrollThumbPosition, 0, view.timeScrollBar());
    view.SetCursorScrollPos(98);
    view.MoveTimeCursor(kScrollLineOn, 0);
    EXPECT_EQ(view.cursorScrollBar()->value(), 99);
    EXPECT_EQ(view.windowStart(), 0);
}

TEST_F(TraceCursorView, TheScrollBarsActionsReachTheView) {
    CRtmView& view = open(1000);
    QScrollBar* cursor = view.cursorScrollBar();
    cursor->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(cursor->value(), 10);
    EXPECT_EQ(view.plot().GetCursolXdat(), 100);
    cursor->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(cursor->value(), 999);
    EXPECT_EQ(view.windowStart(), 999 - 100 + 1);
    view.timeScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(view.windowStart(), 0);
    EXPECT_EQ(view.timeScrollBar()->value(), 0);
    // While a trace runs the bars stay where they are.
    traceContext().areas.traceState = kTraceRunning;
    cursor->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(cursor->value(), 999);
    traceContext().areas.traceState = kTraceIdle;
}

// A click on the cursor bar takes the keyboard focus from the tab, and the arrow keys then step the
// cursor one sample at a time.
TEST_F(TraceCursorView, AClickedCursorBarTakesTheArrowKeys) {
    CRtmView& view = open(1000);
    view.resize(1000, 760);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QScrollBar* cursor = view.cursorScrollBar();
    view.SetCursorScrollPos(40);
    QStyleOptionSlider option;
    option.initFrom(cursor);
    option.orientation = cursor->orientation();
    option.minimum = cursor->minimum();
    option.maximum = cursor->maximum();
    option.sliderPosition = cursor->sliderPosition();
    option.sliderValue = cursor->value();
    option.pageStep = cursor->pageStep();
    option.singleStep = cursor->singleStep();
    const QRect handle =
        cursor->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, cursor);
    QTest::mouseClick(cursor, Qt::LeftButton, {}, handle.center());
    ASSERT_EQ(QApplication::focusWidget(), cursor);
    ASSERT_EQ(cursor->value(), 40);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(cursor->value(), 41);
    EXPECT_EQ(view.plot().GetCursolXdat(), 410);
    EXPECT_EQ(text(kIdcTraceCursorTime), QStringLiteral("410"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(cursor->value(), 39);
    EXPECT_EQ(view.plot().GetCursolXdat(), 390);
}

// The window as shown holds each bar as a full paint at its value draws it: a step repaints only the
// handle's old and new places, and leaves nothing of the handle behind.
TEST_F(TraceCursorView, TheBarsShowTheirHandleWhereTheCursorWentAndNothingWhereItWas) {
    CRtmView& view = open(1000);
    view.resize(1000, 760); // the whole form, bars included, in the window
    view.show();
    QScrollBar* cursor = view.cursorScrollBar();
    QScrollBar* time = view.timeScrollBar();
    const auto shown = [](QScrollBar* bar) {
        const QImage window = bar->screen()->grabWindow(bar->window()->winId()).toImage();
        return window.copy(QRect(bar->mapTo(bar->window(), QPoint(0, 0)), bar->size()))
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto painted = [](QScrollBar* bar) {
        return bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto showsItsValue = [&](QScrollBar* bar) {
        return testsupport::pumpUntil([&] { return shown(bar) == painted(bar); });
    };
    ASSERT_TRUE(showsItsValue(cursor));
    struct Step {
        int code;
        int pos;
    };
    // Single steps on and back, from and to either end, a page, and jumps across the bar and its window.
    for (const Step step : {Step{kScrollLineOn, 0}, Step{kScrollLineOn, 0}, Step{kScrollLineBack, 0},
                            Step{kScrollThumbTrack, 500}, Step{kScrollLineOn, 0}, Step{kScrollPageOn, 0},
                            Step{kScrollLineBack, 0}, Step{kScrollToEnd, 0}, Step{kScrollLineBack, 0},
                            Step{kScrollThumbTrack, 40}, Step{kScrollToStart, 0}, Step{kScrollLineOn, 0}}) {
        SCOPED_TRACE(testing::Message() << step.code << " " << step.pos);
        const int before = cursor->value();
        view.MoveTimeCursor(step.code, step.pos);
        EXPECT_NE(cursor->value(), before);
        EXPECT_TRUE(showsItsValue(cursor));
        EXPECT_TRUE(showsItsValue(time));
    }
}

TEST_F(TraceCursorView, NothingMovesWhileATraceRuns) {
    CRtmView& view = open(1000);
    traceContext().areas.traceState = kTraceRunning;
    view.MoveTimeCursor(kScrollPageOn, 0);
    view.OnHScroll(kScrollPageOn, 0, view.timeScrollBar());
    view.OnPlotMouseDown(1, 0, 300, 50);
    view.OnPlotMouseUp(1, 0, 300, 50);
    EXPECT_EQ(view.cursorScrollBar()->value(), 0);
    EXPECT_EQ(view.windowStart(), 0);
}

TEST_F(TraceCursorView, DraggingAtTheRightEdgeScrollsTheWindow) {
    CRtmView& view = open(1000);
    const int right = view.plot().GetHaba() - 1;
    view.OnPlotMouseDown(1, 0, right, 50);
    std::vector<std::pair<int, int>> steps;
    for (int move = 0; move < 4; ++move) {
        view.OnPlotMouseMove(1, 0, right, 50);
        steps.emplace_back(view.cursorScrollBar()->value(), view.windowStart());
    }
    // The window goes two samples on per move and the cursor with it, just past the window's last
    // sample, so that the next move still finds it at the edge.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].second - steps[i - 1].second, 2);
        EXPECT_EQ(steps[i].first, steps[i].second + 100 - 1);
    }
    for (int move = 0; move < 600; ++move) {
        view.OnPlotMouseMove(1, 0, right, 50);
    }
    EXPECT_EQ(view.cursorScrollBar()->value(), 999);
    EXPECT_EQ(view.plot().GetCursolXdat(), 9990);
    EXPECT_LE(view.windowStart(), 999);
    view.OnPlotMouseUp(1, 0, right, 50);
}

} // namespace

namespace {

// The number a read-out box shows.
double shown(const QString& text) {
    return text.toDouble();
}

TEST_F(TraceCursorView, ReadoutsConvertTheSamplesAndWriteTheHeader) {
    CRtmView& view = open(200, true);
    CRtmMeasure& panel = measure();
    view.SetCursorScrollPos(0);
    view.MoveTimeCursor(kScrollThumbTrack, 50);
    const WvfHeader& header = traceContext().wvfHeader;
    const QString a = platqt::findControl<QLineEdit>(&panel, 13121)->text();
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NEAR(shown(a), header.gain[0] * 500.0, 1.0);
    const int decimals = header.decimals[0] & 0x7FFF;
    EXPECT_EQ(a.contains('.') ? a.size() - a.indexOf('.') - 1 : 0, decimals);
    EXPECT_EQ(header.offset[0], 0.0F);
    EXPECT_EQ(platqt::findControl<QLineEdit>(&panel, 2799)->text(), QStringLiteral("500"));

    // Both time cursors: the difference of the values at B and A.
    panel.OnCursorChoice(2);
    view.plot().SetCursolXdat(100);
    view.plot().SetCursolXdatB(300);
    ASSERT_EQ(view.UpdateCursorReadouts(10, 1), 1);
    EXPECT_NEAR(shown(platqt::findControl<QLineEdit>(&panel, 2782)->text()), header.gain[0] * 200.0, 1.0);
    EXPECT_EQ(platqt::findControl<QLineEdit>(&panel, 2801)->text(), QStringLiteral("200"));

    // An undelivered sample shows "-", and the difference that needs it is not formed.
    getBankBuff()[30] |= 1;
    ASSERT_EQ(view.UpdateCursorReadouts(10, 1), 1);
    EXPECT_EQ(platqt::findControl<QLineEdit>(&panel, 2774)->text(), QStringLiteral("-"));
    EXPECT_EQ(platqt::findControl<QLineEdit>(&panel, 2782)->text(), QString());
    EXPECT_EQ(view.UpdateCursorReadouts(200, 1), 0); // beyond the samples
}

// A read-out follows the channel's source as the settings change it, however often it read the one before.
// Every step shows the values under the cursor, also where a box goes back to a text it showed before, or
// to one it held before another cursor choice emptied it.
TEST_F(TraceCursorView, ReadoutsFollowEveryStepOfTheCursor) {
    CRtmView& view = open(200);
    CRtmMeasure& panel = measure();
    const auto box = [&panel](int id) { return platqt::findControl<QLineEdit>(&panel, id)->text(); };
    const auto expectShown = [&](int valueBox, int timeBox, int i) {
        std::string value;
        int unit = 0;
        ASSERT_EQ(view.FormatAnalogValue(0, i, value, unit), 1);
        EXPECT_EQ(box(valueBox), QString::fromStdString(value));
        EXPECT_EQ(box(timeBox), QString::number(10 * i));
        EXPECT_EQ(text(kIdcTraceCursorTime), QString::number(10 * i));
    };
    view.SetCursorScrollPos(0);
    for (const int i : {50, 51, 50, 50, 0, 199}) {
        SCOPED_TRACE(i);
        view.MoveTimeCursor(kScrollThumbTrack, i);
        expectShown(13121, 2799, i);
    }
    // Choosing the same cursor again empties its boxes and fills them at once with the texts they held.
    panel.OnCursorChoice(0);
    expectShown(13121, 2799, 199);
    panel.OnCursorChoice(1);
    EXPECT_EQ(box(13121), QString());
    EXPECT_EQ(box(2799), QString());
    view.MoveTimeCursor(kScrollThumbTrack, 199);
    expectShown(2774, 2800, 199);
    // Back on cursor A, still at the last sample.
    panel.OnCursorChoice(0);
    expectShown(13121, 2799, 199);
    EXPECT_EQ(box(2774), QString());
}

// A read-out box keeps its strategy and takes the face and size of its window as they change.
TEST(ReadoutBox, FollowsItsWindowsFont) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    useReadoutFont(*box);
    QFont large = window.font();
    large.setPointSize(large.pointSize() + 6);
    window.setFont(large);
    EXPECT_EQ(box->font().pointSize(), large.pointSize());
    EXPECT_EQ(box->font().family(), large.family());
    EXPECT_TRUE(box->font().styleStrategy() & QFont::PreferNoShaping);
}

// The read-out boxes draw their texts as any line edit draws them, in both languages.
TEST(ReadoutBox, DrawsItsTextsAsALineEditDoes) {
    for (const char* language : {"ENG", "CHS"}) {
        const testsupport::LanguageScope scope{language};
        const std::vector<std::string> texts = {"1234.56",
                                                "-2000",
                                                "4294967295",
                                                "-",
                                                "over",
                                                platqt::loadString(kIdsTraceBitOn),
                                                platqt::loadString(kIdsTraceBitOff)};
        for (const std::string& text : texts) {
            SCOPED_TRACE(language + (" " + text));
            QLineEdit plain;
            QLineEdit readout;
            useReadoutFont(readout);
            for (QLineEdit* edit : {&plain, &readout}) {
                edit->setReadOnly(true);
                edit->setFixedSize(48, 22);
                edit->setText(QString::fromStdString(text));
            }
            EXPECT_TRUE(readout.grab().toImage() == plain.grab().toImage());
        }
    }
}

// With the Graph tab up the read-outs are not on show; once the Measure tab is, each box shows what the
// last step gave it, and a step with the tab up writes its boxes at once.
TEST_F(TraceCursorView, AHiddenMeasurePageShowsTheLastStepWhenItComesUp) {
    CRtmView& view = open(200);
    view.show();
    auto* tabs = platqt::findControl<QTabWidget>(&view, kIdcTraceTab);
    tabs->setCurrentIndex(0);
    ASSERT_FALSE(measure().isVisible());
    const auto box = [this](int id) { return platqt::findControl<QLineEdit>(&measure(), id)->text(); };
    const auto valueAt = [&view](int i) {
        std::string value;
        int unit = 0;
        EXPECT_EQ(view.FormatAnalogValue(0, i, value, unit), 1);
        return QString::fromStdString(value);
    };
    view.SetCursorScrollPos(0);
    for (const int i : {50, 51, 120}) {
        view.MoveTimeCursor(kScrollThumbTrack, i);
    }
    EXPECT_EQ(text(kIdcTraceCursorTime), QStringLiteral("1200"));
    tabs->setCurrentIndex(1);
    ASSERT_TRUE(measure().isVisible());
    EXPECT_EQ(box(13121), valueAt(120));
    EXPECT_EQ(box(2799), QStringLiteral("1200"));
    view.MoveTimeCursor(kScrollThumbTrack, 7);
    EXPECT_EQ(box(13121), valueAt(7));
    EXPECT_EQ(box(2799), QStringLiteral("70"));
    // Boxes emptied while hidden come up filled again for the cursor where it stands.
    tabs->setCurrentIndex(0);
    measure().ClearReadouts();
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(box(13121), valueAt(7));
    EXPECT_EQ(box(2799), QStringLiteral("70"));
}

TEST_F(TraceCursorView, ReadoutsFollowANewSourceOfTheChannel) {
    CRtmView& view = open(200);
    TraceSettings& settings = traceContext().settings;
    const WvfHeader& header = traceContext().wvfHeader;
    std::set<float> gains;
    for (const std::uint8_t source : {0, 1, 2, 3, 0, 2}) {
        SCOPED_TRACE(int(source));
        settings.bySource[0] = source;
        const auto info = view.plotSetup().analogSource(0);
        const auto conversion = info ? channelConversion(info->formula, info->nSign) : std::nullopt;
        if (!conversion) {
            continue;
        }
        ASSERT_EQ(view.UpdateCursorReadouts(50, 1), 1);
        ASSERT_EQ(view.UpdateCursorReadouts(51, 1), 1);
        EXPECT_EQ(header.gain[0], conversion->gain);
        EXPECT_EQ(header.decimals[0], conversion->word);
        gains.insert(conversion->gain);
    }
    EXPECT_GE(gains.size(), 2U) << "the catalogue offers sources of different gains";
}

TEST_F(TraceCursorView, LevelReadoutsOutOfTheMeasuredRangeShowOver) {
    CRtmView& view = open(200);
    CRtmMeasure& panel = measure();
    ASSERT_GT(view.levelScrollBar()->maximum(), 10);
    const struct {
        float a, b;
        bool overA, overB, overDiff;
    } cases[] = {
        {120, 50, true, false, true},
        {-20, 50, false, false, false},
        {20, -150, false, true, true},
    };
    panel.OnCursorChoice(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        view.plot().SetCh1DataMax(100);
        view.plot().SetCh1DataMin(-100);
        view.plot().SetYkY1CsYDat(c.a);
        view.plot().SetYkY1CsYDatB(c.b);
        ASSERT_EQ(view.UpdateCursorReadouts(5, 1), 1);
        const auto over = [&panel](int id) {
            return platqt::findControl<QLineEdit>(&panel, id)->text() == "over";
        };
        EXPECT_EQ(over(13121), c.overA);
        EXPECT_EQ(over(2774), c.overB);
        EXPECT_EQ(over(2782), c.overDiff);
        EXPECT_FALSE(platqt::findControl<QLineEdit>(&panel, 2782)->text().isEmpty());
    }
    EXPECT_EQ(view.UpdateCursorReadouts(view.levelScrollBar()->maximum(), 1), 0);
}

TEST_F(TraceCursorView, DigitalReadouts) {
    CRtmView& view = open(20);
    TraceBitArea& bits = traceContext().areas.b;
    std::array<std::uint8_t, 20> levels{};
    levels[3] = 1;
    bits.bits[0] = levels.data();
    bits.count = 20;
    std::string text;
    ASSERT_EQ(view.FormatDigitalValue(0, 3, text), 1);
    EXPECT_EQ(text, "ON");
    ASSERT_EQ(view.FormatDigitalValue(0, 4, text), 1);
    EXPECT_EQ(text, "OFF");
    ASSERT_EQ(view.FormatDigitalValue(1, 4, text), 1); // no bit array: level 0
    EXPECT_EQ(text, "OFF");
    EXPECT_EQ(view.FormatDigitalValue(8, 4, text), 0);
    EXPECT_EQ(view.FormatDigitalValue(0, 20, text), 0);
    bits = TraceBitArea{};
}

TEST_F(TraceCursorView, CursorChoicesSetThePlotsCursorsAndTheButtons) {
    CRtmView& view = open(200);
    CRtmMeasure& panel = measure();
    for (int choice = 0; choice < 6; ++choice) {
        SCOPED_TRACE(choice);
        panel.OnCursorChoice(choice);
        const CursorMode mode = cursorMode(choice / 3, choice % 3);
        CWavomat& plot = view.plot();
        EXPECT_EQ((std::array{plot.GetCursolEnable(), plot.GetCursolEnableB(), plot.GetYkCursolEnable(),
                              plot.GetYkCursolEnableB()}),
                  mode.enables);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(panel.choiceButtons[static_cast<std::size_t>(i)]->isChecked(), i == choice);
        }
        for (std::size_t j = 0; j < 3; ++j) {
            EXPECT_EQ(panel.jumpButtons[j]->isEnabled(), mode.jumps[j]);
            EXPECT_EQ(panel.jumpButtons[j]->isPressed(), static_cast<int>(j) == choice % 3);
        }
        EXPECT_EQ(panel.axis, choice / 3);
        EXPECT_EQ(panel.lastJump, choice % 3);
    }
}

TEST_F(TraceCursorView, AJumpToBothTakesTheSmallerCursor) {
    CRtmView& view = open(200);
    CRtmMeasure& panel = measure();
    panel.OnCursorChoice(5);
    view.plot().SetYkCursolYDat(30.7F);
    view.plot().SetYkCursolYDatB(12.9F);
    panel.OnJump(2);
    EXPECT_EQ(view.levelScrollBar()->value(), 12);
    panel.OnCursorChoice(2);
    view.plot().SetCursolXdat(500);
    view.plot().SetCursolXdatB(200);
    panel.OnJump(2);
    EXPECT_EQ(view.cursorScrollBar()->value(), 20);
    panel.OnJump(0);
    EXPECT_EQ(view.cursorScrollBar()->value(), 50);
    EXPECT_TRUE(panel.jumpButtons[0]->isPressed());
    EXPECT_FALSE(panel.jumpButtons[2]->isPressed());
    // Both cursors move together from the jump's position and keep their distance.
    panel.OnCursorChoice(2);
    view.plot().SetCursolXdat(100);
    view.plot().SetCursolXdatB(500);
    view.SetCursorScrollPos(10);
    view.MoveTimeCursor(kScrollThumbTrack, 170);
    EXPECT_EQ(view.plot().GetCursolXdat(), 1590);
    EXPECT_EQ(view.plot().GetCursolXdatB(), 1990);
}

} // namespace
