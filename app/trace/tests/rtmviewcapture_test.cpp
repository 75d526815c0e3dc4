// The trace view's acquisition as its user meets it: real-time and triggered traces started and stopped
// with the start button against the link library's simulated drive and a drive on a pseudo-terminal, on
// a drive clock the test moves, with the real plot control and the trace library's fill thread and
// capture worker.
#include "drivesim/drivetrace.h"
#include "drivesim/simulateddrive.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/services.h"
#include "linktest/drive_line.h"
#include "platform/qt/controlid.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "sorvin/sorvin.h"
#include "testsupport/eventpump.h"
#include "testsupport/eventually.h"
#include "testsupport/filedialoganswerer.h"
#include "testsupport/languagescope.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/acquisition/tracesession.h"
#include "trace/settings/tracetrigger.h"
#include "trace/view/rtmdoc.h"
#include "tracecapturefixture.h"
#include "viewsurroundings.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <thread>

namespace {

using namespace drovane;
using namespace std::chrono_literals;
using linktest::Line;
using testsupport::eventually;
using tracetest::countOf;
using tracetest::portFree;
using tracetest::TraceCapture;

TEST_P(TraceCapture, RealTimeDrawsTheDrivesSamplesAndTheStopKeepsThem) {
    settings().nPeriodCode = 2; // 5 ms
    view().OnTraceStartStop();
    ASSERT_EQ(traceContext().areas.traceState, kTraceRunning) << boxTexts().back();
    EXPECT_TRUE(view().session().polling());
    EXPECT_FALSE(modeButton(kIdcTraceSingle)->isEnabled());
    EXPECT_FALSE(control<QPushButton>(kIdcTraceSettings)->isEnabled());
    EXPECT_EQ(traceContext().bTraceModified, 1);

    TraceAreas& areas = traceContext().areas;
    clock_->advance(200); // samples at 1000 .. 1200 ms
    ASSERT_TRUE(eventually([&] { return countOf(areas.a.count) >= 41; }));
    view().OnTimer(CRtmView::IDT_TRACE_REALTIME);
    // Digital channels: drawn and counted by the first digital area.
    const std::uint32_t drawn = countOf(areas.b.count);
    EXPECT_GE(drawn, 41U);
    EXPECT_EQ(view().plot().GetTraceSTCnt(), static_cast<std::int32_t>(drawn));
    for (std::uint32_t i = 0; i < 41; ++i) {
        const std::int64_t t = 1000 + 5 * static_cast<std::int64_t>(i);
        ASSERT_EQ(areas.a.channels[0][i], ramp(t)) << i;
        ASSERT_EQ(areas.a.channels[1][i], 900) << i;
        const int bit0 = (t / 3) % 2 == 0 ? 1 : 0;
        ASSERT_EQ(areas.b.bits[0][i], bit0) << i;
        ASSERT_EQ(areas.b.bits[1][i], 1 - bit0) << i;
    }
    grab("trace_running");

    clock_->advance(100);
    view().OnTraceStartStop();
    const WvfHeader& header = traceContext().wvfHeader;
    const std::uint32_t count = countOf(areas.b.count);
    EXPECT_EQ(areas.traceState, kTraceIdle);
    EXPECT_FALSE(view().session().polling());
    EXPECT_TRUE(portFree());
    // Nothing published after the last tick is lost.
    EXPECT_EQ(count, countOf(areas.a.count));
    EXPECT_EQ(header.format, 1);
    EXPECT_EQ(header.kind, 1);
    EXPECT_EQ(header.sampleCount, count);
    EXPECT_EQ(header.settings, settings());
    // The capture keeps the scaling value it was drawn with: the drive's maximum frequency, 50 Hz.
    EXPECT_EQ(header.settings.nNmax, 50);
    EXPECT_EQ(view().nmax(), 50);
    auto* time = control<QScrollBar>(kIdcTraceTimeScroll);
    EXPECT_TRUE(time->isEnabled());
    EXPECT_EQ(time->maximum(), static_cast<int>(count) - 1);
    EXPECT_EQ(control<QScrollBar>(kIdcTraceCursorScroll)->value(), static_cast<int>(count) - 1);
    EXPECT_TRUE(modeButton(kIdcTraceSingle)->isEnabled());
    EXPECT_TRUE(modeButton(kIdcTraceRepeat)->isEnabled());
    EXPECT_TRUE(control<QPushButton>(kIdcTraceSettings)->isEnabled());
    EXPECT_EQ(around_.boxes.count(), 0U) << boxTexts().back();
}

// An area of 100 samples: the library rebuilds it when full, newest half first, and the view sets the
// plot up anew on the rebuilt area.
class SmallAreaCapture : public TraceCapture {
protected:
    void SetUp() override {
        limitAreaBytes(400);
        TraceCapture::SetUp();
    }
};

TEST_P(SmallAreaCapture, AFullAreaIsDrawnAgainFromItsNewestHalf) {
    settings().nPeriodCode = 2;
    view().OnTraceStartStop();
    ASSERT_EQ(traceContext().areas.traceState, kTraceRunning);
    TraceAreas& areas = traceContext().areas;
    ASSERT_EQ(areas.a.capacity, 100U);
    const auto emptyReads = [&] {
        return line_.bank().withDrive(line_.station(),
                                      [](drivesim::SimulatedDrive& d) { return d.trace().emptyRingReads(); });
    };
    clock_->advance(5 * 49); // the first draw: samples 1000 .. 1245 ms
    ASSERT_TRUE(eventually([&] { return countOf(areas.a.count) == 50; }));
    view().OnTimer(CRtmView::IDT_TRACE_REALTIME);
    clock_->advance(5 * 100); // up to 1745 ms: 150 samples for 100 places
    ASSERT_TRUE(eventually([&] { return countOf(areas.a.count) == 100; }));
    const std::uint32_t before = emptyReads();
    ASSERT_TRUE(eventually([&] { return emptyReads() > before; }));
    view().OnTimer(CRtmView::IDT_TRACE_REALTIME);
    EXPECT_EQ(getTrgStatus(nullptr, nullptr) & SORVIN_TRG_REBUILT, 0) << "the view took the rebuild";
    ASSERT_EQ(countOf(areas.b.count), 50U);
    EXPECT_EQ(view().plot().GetTraceSTCnt(), 50);
    EXPECT_EQ(areas.a.channels[0][49], ramp(1745));
    EXPECT_EQ(areas.a.channels[0][0], ramp(1500));
    view().OnTraceStartStop();
    EXPECT_EQ(traceContext().wvfHeader.sampleCount, 50U);
}

INSTANTIATE_TEST_SUITE_P(Lines, SmallAreaCapture, ::testing::Values(Line::Simulator, Line::PseudoTerminal));

TEST_P(TraceCapture, ALinkLostMidTraceEndsItWithTheLibrarysTextAndKeepsWhatCame) {
    line_.setTimeOut(linktest::kSilenceTimeOut); // the drive goes silent mid-trace
    settings().nPeriodCode = 2;
    view().OnTraceStartStop();
    ASSERT_EQ(traceContext().areas.traceState, kTraceRunning);
    clock_->advance(100);
    ASSERT_TRUE(eventually([&] { return countOf(traceContext().areas.a.count) >= 21; }));
    view().OnTimer(CRtmView::IDT_TRACE_REALTIME);
    line_.addFault(drivesim::FaultKind::NoAnswer);
    clock_->advance(100);
    ASSERT_TRUE(eventually([] { return (getStatus() & 0xC000) != 0; }));
    view().OnTimer(CRtmView::IDT_TRACE_REALTIME);
    EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
    EXPECT_FALSE(view().session().polling());
    EXPECT_TRUE(portFree());
    // The error's text, the end, and the stations that did not answer the stop.
    std::array<char, 400> noAnswer{};
    (void)srvPrd_ErrString_Get_Trc(getErrStatus(), 400, noAnswer.data());
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{noAnswer.data(), text(kIdsTraceErrorStopped),
                                                    text(kIdsTraceStationsNotStopped)}));
    // Ended as a stop ends it: the samples are the trace on show.
    EXPECT_GE(traceContext().wvfHeader.sampleCount, 21U);
    EXPECT_TRUE(control<QScrollBar>(kIdcTraceTimeScroll)->isEnabled());
}

TEST_P(TraceCapture, ARefusedStartShowsItsTextAndTheNextPressStarts) {
    settings().nPeriodCode = 2;
    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& d) { d.trace().refuseSetups(1); });
    view().OnTraceStartStop();
    EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(kIdsTraceStartErrorBase + 3)});
    EXPECT_TRUE(portFree());
    EXPECT_TRUE(control<QPushButton>(kIdcTraceStartStop)->isEnabled());
    view().OnTraceStartStop();
    EXPECT_EQ(traceContext().areas.traceState, kTraceRunning);
    view().OnTraceStartStop();
}

TEST_P(TraceCapture, ATriggeredCaptureIsReadOnTheWorkerAndShownWithItsTriggerPoint) {
    triggerOnChannel1(true);
    clock_->set(0);
    view().OnTraceStartStop();
    ASSERT_EQ(traceContext().areas.traceState, kTraceRunning) << boxTexts().back();
    EXPECT_TRUE(view().session().captureOutstanding());
    EXPECT_TRUE(view().session().polling());
    EXPECT_FALSE(modeButton(kIdcTraceRealTime)->isEnabled());
    EXPECT_FALSE(modeButton(kIdcTraceRepeat)->isEnabled());
    // 50 % of the source's full scale in transfer units, and the block's timing from the settings.
    const TraceTriggerBlock& block = traceContext().triggerBlock;
    EXPECT_EQ(view().triggerSource().nTrigChannel, 1);
    EXPECT_EQ(triggerblock::triggerLevelWord(block), view().triggerSource().wFullScale / 2);
    EXPECT_EQ(triggerblock::periodCode(block), settings().nPeriodCode);
    EXPECT_EQ(triggerblock::triggerPosition(block), 10);
    // A document with a capture on its way does not close.
    EXPECT_TRUE(view().session().busy());

    clock_->advance(4000);
    ASSERT_TRUE(waitForOutcome());
    TraceAreas& areas = traceContext().areas;
    const WvfHeader& header = traceContext().wvfHeader;
    EXPECT_EQ(areas.traceState, kTraceIdle);
    EXPECT_TRUE(portFree());
    const std::uint32_t count = countOf(areas.a.count);
    ASSERT_EQ(count, static_cast<std::uint32_t>(SORVIN_DEFAULT_RECORD))
        << (boxTexts().empty() ? "" : boxTexts().back());
    EXPECT_EQ(header.trigKnown, 1);
    EXPECT_EQ(header.trigIndex, 10U);
    EXPECT_EQ(view().plot().GetTrgPntX(), 10);
    const std::int32_t level = view().triggerSource().wFullScale / 2;
    EXPECT_LT(areas.a.channels[0][9], level);
    EXPECT_GE(areas.a.channels[0][10], level);
    EXPECT_EQ(areas.a.channels[0][11] - areas.a.channels[0][10], 40000 * 10 / 2000) << "10 ms apart";
    EXPECT_EQ(header.format, 1);
    EXPECT_EQ(header.sampleCount, count);
    EXPECT_EQ(std::string(areas.a.name), "S1");
    EXPECT_TRUE(modeButton(kIdcTraceRealTime)->isEnabled());
    EXPECT_TRUE(control<QScrollBar>(kIdcTraceTimeScroll)->isEnabled());
    EXPECT_EQ(around_.boxes.count(), 0U) << boxTexts().back();
    grab("trace_captured");
}

TEST_P(TraceCapture, StartsWithoutAUsableCompositionAreRefusedBeforeAnythingOpens) {
    struct Case {
        const char* what;
        int analog;
        int digital;
    };
    for (const bool triggered : {false, true}) {
        for (const Case c : {Case{"no channel", 0, 0}, Case{"5 analog", 5, 0}, Case{"9 digital", 0, 9}}) {
            SCOPED_TRACE(std::string(c.what) + (triggered ? " triggered" : " real time"));
            settings().nMode = triggered ? 1 : 0;
            settings().nAnalogCount = static_cast<std::int16_t>(c.analog);
            settings().nDigitalCount = static_cast<std::int16_t>(c.digital);
            const std::size_t before = boxTexts().size();
            view().OnTraceStartStop();
            ASSERT_EQ(boxTexts().size(), before + 1);
            EXPECT_EQ(boxTexts().back(), text(kIdsTraceChannelCount));
            EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
            EXPECT_FALSE(view().session().captureOutstanding());
            EXPECT_TRUE(portFree());
            EXPECT_TRUE(control<QPushButton>(kIdcTraceStartStop)->isEnabled());
        }
    }
}

TEST_P(TraceCapture, TriggeredStartsRefusedByTheTriggerOrTheDriveLeaveNothingOpen) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::uint32_t message;
    };
    const Case cases[] = {
        {"no trigger source", [] { settings().bTrigSource.fill(0); }, kIdsTraceNoTriggerSource},
        {"analog and digital sources",
         [this] {
             compose(1, 1);
             settings().bTrigSource[1] = 1;
             settings().nTrigEdge[1] = 1;
         },
         kIdsTraceMixedTriggerSources},
        // A source the catalogue of the type does not have would arm the drive at another's level.
        {"source not in the catalogue", [] { settings().bySource[0] = 45; }, kIdsTraceNoTriggerSource},
        {"set-up refused",
         [this] {
             line_.bank().withDrive(line_.station(),
                                    [](drivesim::SimulatedDrive& d) { d.trace().refuseSetups(1); });
         },
         kIdsTraceLinkFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        triggerOnChannel1(true);
        c.arrange();
        view().OnTraceStartStop();
        ASSERT_GE(boxTexts().size(), 1U);
        EXPECT_EQ(boxTexts().back(), text(c.message));
        EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
        EXPECT_FALSE(view().session().captureOutstanding());
        EXPECT_TRUE(portFree());
        EXPECT_TRUE(control<QPushButton>(kIdcTraceStartStop)->isEnabled());
    }
}

TEST_P(TraceCapture, ATypeWithoutTriggeredTraceIsRefusedExceptForTheSimulatedDrive) {
    std::string ini = folder_.read("TevraINV.ini");
    const std::string section = "[Oscilloscope]\r\n";
    ASSERT_NE(ini.find(section), std::string::npos);
    ini.insert(ini.find(section) + section.size(), "TrigEnable_Inverter" + std::to_string(type_) + "=0\r\n");
    folder_.write("TevraINV.ini", ini);
    triggerOnChannel1(true);
    view().OnTraceStartStop();
    if (GetParam() == Line::Simulator) {
        EXPECT_EQ(traceContext().areas.traceState, kTraceRunning);
        view().OnTraceStartStop();
        EXPECT_TRUE(waitForOutcome());
    } else {
        EXPECT_EQ(boxTexts(), std::vector<std::string>{text(kIdsTraceNoTriggerCapability)});
        EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
    }
    EXPECT_TRUE(portFree());
}

TEST_P(TraceCapture, AStoppedCaptureEndsAsStoppedAndAFailedOneWithItsText) {
    triggerOnChannel1(true);
    clock_->set(0);
    view().OnTraceStartStop();
    ASSERT_TRUE(view().session().captureOutstanding());
    view().OnTraceStartStop(); // the user's stop while the worker waits for the drive
    EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
    EXPECT_TRUE(portFree());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(kIdsTraceFinished)});
    EXPECT_FALSE(view().session().busy());
    EXPECT_TRUE(control<QPushButton>(kIdcTraceSettings)->isEnabled());

    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& d) { d.trace().failRecordings(1); });
    view().OnTraceStartStop();
    ASSERT_TRUE(view().session().captureOutstanding());
    clock_->advance(4000);
    ASSERT_TRUE(waitForOutcome());
    std::array<char, 400> refused{};
    (void)srvPrd_ErrString_Get_Trc(SORVIN_ERR_READ, 400, refused.data());
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{text(kIdsTraceFinished), refused.data(),
                                                    text(kIdsTraceErrorStopped)}));
    EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
    EXPECT_TRUE(portFree());
}

TEST_P(TraceCapture, ARepeatCycleKeepsTheLastCaptureOnShowUntilTheNextIsRead) {
    triggerOnChannel1(false);
    clock_->set(0);
    view().OnTraceStartStop();
    clock_->advance(4000);
    ASSERT_TRUE(waitForOutcome());
    TraceAreas& areas = traceContext().areas;
    // Re-armed at once, with the capture on show.
    EXPECT_EQ(areas.traceState, kTraceRunning);
    EXPECT_TRUE(view().session().captureOutstanding());
    EXPECT_TRUE(view().session().repeatActive());
    ASSERT_EQ(countOf(areas.a.count), static_cast<std::uint32_t>(SORVIN_DEFAULT_RECORD));
    const std::int32_t first = areas.a.channels[0][20];

    // The next capture, as long as the first, of a steeper ramp: drawn in its place.
    drivesim::SignalTable steeper;
    steeper.setAnalog(sources_[0].first, sources_[0].second,
                      drivesim::Signal{drivesim::SignalShape::Ramp, -20000, 20000, 1000, {}, 0, true});
    line_.bank().withDrive(line_.station(),
                           [&](drivesim::SimulatedDrive& d) { d.trace().setSignals(steeper); });
    clock_->advance(4000);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(countOf(areas.a.count), static_cast<std::uint32_t>(SORVIN_DEFAULT_RECORD));
    EXPECT_NE(areas.a.channels[0][20], first);
    EXPECT_EQ(areas.a.channels[0][11] - areas.a.channels[0][10], 40000 * 10 / 1000);
    const std::int32_t second = areas.a.channels[0][20];

    // Stopped while armed: the last complete capture stays.
    view().OnTraceStartStop();
    EXPECT_EQ(areas.traceState, kTraceIdle);
    EXPECT_FALSE(view().session().repeatActive());
    EXPECT_TRUE(portFree());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(areas.traceState, kTraceIdle) << "no re-arm after the stop";
    EXPECT_EQ(countOf(areas.a.count), static_cast<std::uint32_t>(SORVIN_DEFAULT_RECORD));
    EXPECT_EQ(areas.a.channels[0][20], second);
    EXPECT_EQ(traceContext().wvfHeader.trigKnown, 1);
    EXPECT_EQ(view().plot().GetTrgPntX(), 10);
    EXPECT_TRUE(modeButton(kIdcTraceRealTime)->isEnabled());
}

// A cycle whose next capture cannot be armed has ended with its box: the next press starts a new cycle.
TEST_P(TraceCapture, AFailedReArmEndsTheCycleAndTheNextPressStartsOne) {
    triggerOnChannel1(false);
    clock_->set(0);
    auto* start = control<QPushButton>(kIdcTraceStartStop);
    QTest::mouseClick(start, Qt::LeftButton);
    // The drive refuses the set-up of the next capture.
    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& d) { d.trace().refuseSetups(1); });
    clock_->advance(4000);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(kIdsTraceLinkFailed)});
    EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
    EXPECT_FALSE(view().session().repeatActive());
    EXPECT_FALSE(view().session().captureOutstanding());
    EXPECT_FALSE(view().session().polling());
    EXPECT_TRUE(modeButton(kIdcTraceRealTime)->isEnabled());
    EXPECT_TRUE(control<QPushButton>(kIdcTraceSettings)->isEnabled());
    EXPECT_TRUE(portFree());
    EXPECT_EQ(countOf(traceContext().areas.a.count), static_cast<std::uint32_t>(SORVIN_DEFAULT_RECORD));
    ASSERT_TRUE(start->isEnabled());
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(traceContext().areas.traceState, kTraceRunning);
    EXPECT_TRUE(view().session().repeatActive());
    clock_->advance(4000);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(kIdsTraceLinkFailed)});
    EXPECT_EQ(traceContext().areas.traceState, kTraceRunning) << "read, and the next capture armed";
}

// Saved under a name, a trace is that file's until a capture replaces it: the new capture is untitled,
// and Save asks for a name rather than writing it over the earlier file.
TEST_P(TraceCapture, ANewCaptureIsNotSavedOverTheFileOfTheLastOne) {
    CRtmDoc document;
    document.AddView(&view());
    testsupport::FileDialogAnswerer dialogs;
    triggerOnChannel1(true);
    clock_->set(0);
    ASSERT_TRUE(pressStartAndReadCapture());
    const std::string first = (folder_ / "ds1.WVF").string();
    dialogs.choose(first);
    ASSERT_TRUE(document.OnCommand(platqt::kIdFileSaveAs));
    ASSERT_EQ(document.GetPathName(), first);
    const std::string saved = folder_.read("ds1.WVF");
    ASSERT_FALSE(saved.empty());

    // The next capture, of a steeper ramp.
    drivesim::SignalTable steeper;
    steeper.setAnalog(sources_[0].first, sources_[0].second,
                      drivesim::Signal{drivesim::SignalShape::Ramp, -20000, 20000, 1000, {}, 0, true});
    line_.bank().withDrive(line_.station(),
                           [&](drivesim::SimulatedDrive& d) { d.trace().setSignals(steeper); });
    ASSERT_TRUE(pressStartAndReadCapture());
    ASSERT_EQ(around_.boxes.count(), 0U) << boxTexts().back();
    EXPECT_EQ(document.GetPathName(), std::string());
    EXPECT_EQ(document.GetTitle(), std::string());

    dialogs.cancel();
    EXPECT_TRUE(document.OnCommand(platqt::kIdFileSave));
    ASSERT_EQ(dialogs.count(), 2U) << "Save asks for a name";
    EXPECT_NE(dialogs.dialogs().back().initialName, first);
    EXPECT_EQ(folder_.read("ds1.WVF"), saved);
}

// A capture whose digital bits cannot be separated has still overwritten the samples on show: they are no
// longer those of the file the window named, and Save asks for a name.
TEST_P(TraceCapture, ACaptureWhoseBitsCannotBeSeparatedLeavesTheTraceUntitled) {
    CRtmDoc document;
    document.AddView(&view());
    triggerOnChannel1(true);
    compose(1, 1);
    document.SetPathName((folder_ / "shown.WVF").string(), false);
    view().session().library().TrgDigitalMemSeparation = [](TraceArea*, int, TraceBitArea*, TraceBitArea*) {
        return short{0};
    };
    clock_->set(0);
    ASSERT_TRUE(pressStartAndReadCapture());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(kIdsTraceSeparationFailed)});
    EXPECT_EQ(document.GetPathName(), std::string());
}

TEST_P(TraceCapture, ARealTimeTraceKeepsNoTriggerOfAnEarlierCapture) {
    triggerOnChannel1(true);
    clock_->set(0);
    ASSERT_TRUE(pressStartAndReadCapture());
    auto* start = control<QPushButton>(kIdcTraceStartStop);
    const WvfHeader& header = traceContext().wvfHeader;
    ASSERT_EQ(header.trigKnown, 1);
    QTest::mouseClick(modeButton(kIdcTraceRealTime), Qt::LeftButton);
    ASSERT_EQ(settings().nMode, 0);
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_EQ(traceContext().areas.traceState, kTraceRunning) << boxTexts().back();
    clock_->advance(4000); // 200 ms samples
    ASSERT_TRUE(eventually([&] { return countOf(traceContext().areas.a.count) >= 10; }));
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_GT(header.sampleCount, 0U);
    EXPECT_EQ(header.trigKnown, 0);
    EXPECT_EQ(header.trigIndex, 0U);
    EXPECT_EQ(header.trigChannel, 0);
    // Nor does its printout name a trigger level, though the trigger page still holds one.
    ASSERT_EQ(settings().bTrigSource[0], 1);
    WaveInfo info{};
    ASSERT_EQ(getWaveInfForPrint(1, &info), 0);
    // The record is packed: its words are read into values of their own.
    EXPECT_EQ(int{info.levelFlags[0]}, 0);
    EXPECT_EQ(int{info.percentFlags[0]}, 0);
    EXPECT_EQ(std::int32_t{info.anyTrigger}, 0);
}

TEST_P(TraceCapture, ACaptureAfterTheLibraryFreedItsAreasReadsIntoFreshMemory) {
    triggerOnChannel1(true);
    clock_->set(0);
    view().OnTraceStartStop();
    clock_->advance(4000);
    ASSERT_TRUE(waitForOutcome());
    // As a file load does: every buffer of the library goes.
    view().freeSampleAreas();
    view().OnTraceStartStop();
    clock_->advance(4000);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(countOf(traceContext().areas.a.count), static_cast<std::uint32_t>(SORVIN_DEFAULT_RECORD));
    EXPECT_EQ(around_.boxes.count(), 0U) << boxTexts().back();
}

TEST_P(TraceCapture, AViewThatGoesMidCaptureEndsAndJoinsItsWorker) {
    triggerOnChannel1(true);
    view().OnTraceStartStop();
    ASSERT_TRUE(view().session().captureOutstanding());
    around_.view.reset();
    EXPECT_TRUE(portFree());
    EXPECT_EQ(traceContext().session, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Lines, TraceCapture, ::testing::Values(Line::Simulator, Line::PseudoTerminal));

// The view's poll between and under what it draws: one line is enough.
class TraceViewPoll : public TraceCapture {};

// A box raised while the window draws holds the poll: no tick runs under it, so the draw that raised it
// does not run again behind it and raise another.
TEST_P(TraceViewPoll, ABoxRaisedWhileDrawingHoldsThePoll) {
    compose(1, 1);
    TraceSession& session = view().session();
    // The bits are never separated: the first draw finds no bit arrays for the digital channel.
    session.library().TrgDigitalMemSeparation = [](TraceArea*, int, TraceBitArea*, TraceBitArea*) {
        return short{1};
    };
    int ticks = 0;
    const auto status = session.library().getTrgStatus;
    session.library().getTrgStatus = [&ticks, status](std::uint16_t* channel, std::uint16_t* point) {
        ++ticks;
        return status(channel, point);
    };
    struct Box {
        std::string text;
        bool polling = true;
        int ticksUnder = -1;
    };
    std::vector<Box> boxes;
    int open = 0;
    const platqt::MessageBoxHandler answerer =
        platqt::setMessageBoxHandler([&](const platqt::MessageBoxRequest& request) {
            // Stands as a modal box does, its events running, for several poll periods.
            Box box{withoutHeading(request.text), session.polling(), 0};
            ++open;
            const int before = ticks;
            testsupport::pump(std::chrono::milliseconds(10 * TraceSession::kPollMs));
            box.ticksUnder = ticks - before;
            --open;
            boxes.push_back(box);
            return platqt::IDOK;
        });
    clock_->set(0);
    QTest::mouseClick(control<QPushButton>(kIdcTraceStartStop), Qt::LeftButton);
    clock_->advance(1000);
    const bool drawn = testsupport::pumpUntil([&] { return !boxes.empty() && open == 0; });
    platqt::setMessageBoxHandler(answerer);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, text(kIdsTraceNoBitArrays));
    EXPECT_FALSE(boxes[0].polling);
    EXPECT_EQ(boxes[0].ticksUnder, 0);
    // The answer comes from the event loop.
    EXPECT_TRUE(testsupport::pumpUntil([&] { return session.polling(); }))
        << "the poll goes on once the box is closed";
    QTest::mouseClick(control<QPushButton>(kIdcTraceStartStop), Qt::LeftButton);
    EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
}

// In a repeat cycle the capture on show stays until the next capture's trigger: a tick that runs after
// the re-arm, before the next capture's read has begun, finds no trigger of the capture before.
TEST_P(TraceViewPoll, ATickBeforeTheNextReadBeginsKeepsTheCaptureOnShow) {
    triggerOnChannel1(false);
    TraceSession& session = view().session();
    std::latch begin(1);
    std::atomic<int> reads = 0;
    std::atomic<int> polls = 0;
    const auto read = session.library().TrgHistoricalTrace;
    session.library().TrgHistoricalTrace = [&, read](TraceRequest* request, int reserved, TraceArea* a,
                                                     TraceBitArea* b, TraceBitArea* c, std::uint16_t span) {
        if (++reads == 2) {
            begin.wait(); // the second capture's read waits for the test
        }
        return read(request, reserved, a, b, c, span);
    };
    const auto status = session.library().getTrgStatus;
    session.library().getTrgStatus = [&polls, status](std::uint16_t* channel, std::uint16_t* point) {
        ++polls;
        return status(channel, point);
    };
    clock_->set(0);
    auto* start = control<QPushButton>(kIdcTraceStartStop);
    QTest::mouseClick(start, Qt::LeftButton);
    clock_->advance(4000);
    const bool rearmed = waitForOutcome();
    if (rearmed) {
        EXPECT_EQ(view().plot().GetTrgPntX(), 10);
        const int before = polls;
        EXPECT_TRUE(testsupport::pumpUntil([&] { return polls >= before + 3; }));
        EXPECT_EQ(view().plot().GetTrgPntX(), 10) << "the capture on show was cleared";
    }
    begin.count_down();
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(rearmed);
    EXPECT_TRUE(waitForOutcome());
}

INSTANTIATE_TEST_SUITE_P(Simulator, TraceViewPoll, ::testing::Values(Line::Simulator));

// What the view does on its own ticks: no drive takes part, so one line is enough.
class TraceViewTicks : public TraceCapture {};

TEST_P(TraceViewTicks, TheModePictureBlinksEveryTenthTickAndTheRealTimeSpanHasItsDefault) {
    const QPixmap* steady = view().modePicture();
    for (int tick = 1; tick <= 20; ++tick) {
        view().OnTimer(CRtmView::IDT_TRACE_REALTIME);
        EXPECT_EQ(view().blinkPhase(), tick < 10 || tick >= 20 ? 0 : 1) << tick;
    }
    view().OnTimer(CRtmView::IDT_TRACE_REALTIME);
    view().BlinkModePicture(1);
    EXPECT_EQ(view().blinkPhase(), 0);
    EXPECT_EQ(view().modePicture(), steady);
    settings().nTimeBaseCode = 20;
    EXPECT_EQ(view().GetTimeBase(), 1000);
    EXPECT_EQ(settings().nTimeBaseCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Simulator, TraceViewTicks, ::testing::Values(Line::Simulator));

// The same window in the other language: a real-time trace running, then a triggered capture.
class TraceCaptureInChinese : public TraceCapture {
protected:
    testsupport::LanguageScope chinese_{"CHS"};
};

TEST_P(TraceCaptureInChinese, RunsAndCapturesWithItsTexts) {
    settings().nPeriodCode = 2;
    view().OnTraceStartStop();
    ASSERT_EQ(traceContext().areas.traceState, kTraceRunning);
    clock_->advance(300);
    ASSERT_TRUE(eventually([&] { return countOf(traceContext().areas.a.count) >= 61; }));
    view().OnTimer(CRtmView::IDT_TRACE_REALTIME);
    grab("trace_running");
    view().OnTraceStartStop();
    triggerOnChannel1(true);
    view().OnTraceStartStop();
    clock_->advance(4000);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(around_.boxes.count(), 0U);
    EXPECT_EQ(control<QWidget>(kIdcTraceStatus)->property("text").toString().toStdString(),
              text(kIdsTraceStopped));
    grab("trace_captured");
}

INSTANTIATE_TEST_SUITE_P(Simulator, TraceCaptureInChinese, ::testing::Values(Line::Simulator));

} // namespace
