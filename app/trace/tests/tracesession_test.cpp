// The trace session's steps as fixed sequences: the test feeds its inputs (a press, a tick, a capture's
// outcome) and holds the blocking read on a gate around the real call, through the session's table of the
// library's calls; the real trace window draws what the session hands it, over the link library's
// simulated drive and a drive on a pseudo-terminal on a clock the test moves. Also how the session reads
// the library's words, one table, and the trigger channel of a capture as the plot marks it and a .WVF
// file keeps it.
#include "kestrom/services.h"
#include "platform/qt/messagebox.h"
#include "platform/textfill.h"
#include "trace/acquisition/tracewords.h"
#include "trace/files/tracefilestore.h"
#include "trace/view/traceviewhooks.h"
#include "tracecapturefixture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <vector>

namespace {

using namespace drovane;
using linktest::Line;
using testsupport::eventually;
using tracetest::countOf;
using tracetest::portFree;

// A gate the test opens; a job's read waits at it.
class Gate {
public:
    void open() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void pass() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        opened_.wait(lock, [this] { return open_; });
        --waiting_;
    }
    [[nodiscard]] bool holding() {
        const std::lock_guard lock(mutex_);
        return waiting_ > 0;
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    int waiting_ = 0;
};

class SessionSteps : public tracetest::TraceCapture {
protected:
    void TearDown() override {
        // No read may stay held while the window goes and joins its worker.
        for (const auto& gate : gates_) {
            gate->open();
        }
        TraceCapture::TearDown();
    }

    TraceSession& session() { return view().session(); }
    std::shared_ptr<Gate> gate() { return gates_.emplace_back(std::make_shared<Gate>()); }
    // Every capture's read waits at before until it begins, and at after once it has read.
    void holdReads(const std::shared_ptr<Gate>& before, const std::shared_ptr<Gate>& after) {
        auto real = session().library().TrgHistoricalTrace;
        session().library().TrgHistoricalTrace = [before, after, real](TraceRequest* request, int reserved,
                                                                       TraceArea* a, TraceBitArea* b,
                                                                       TraceBitArea* c, std::uint16_t span) {
            if (before) {
                before->pass();
            }
            const short read = real(request, reserved, a, b, c, span);
            if (after) {
                after->pass();
            }
            return read;
        };
    }
    // The steps the session hands the view, those of the poll timer's ticks left out when asked.
    void recordSteps(bool ticksToo) {
        QObject::connect(&session(), &TraceSession::updated, &view(),
                         [this, ticksToo](const TraceUpdate& update) {
                             if ((ticksToo && update.step != TraceStep::Polled) || !update.fromTick) {
                                 steps_.push_back(update.step);
                             }
                         });
    }
    QPushButton* startButton() { return control<QPushButton>(kIdcTraceStartStop); }
    std::string statusText() {
        return control<QWidget>(kIdcTraceStatus)->property("text").toString().toStdString();
    }

    std::vector<std::shared_ptr<Gate>> gates_;
    std::vector<TraceStep> steps_;
};

// A stopped capture's read may still run: no start is taken until its outcome came, nothing it was given
// is freed meanwhile (the address sanitizer watches the read fill it), and an outcome of another capture
// ends nothing.
TEST_P(SessionSteps, AStartWaitsForTheOutcomeOfTheStoppedCapture) {
    triggerOnChannel1(true);
    clock_->set(0);
    const auto before = gate();
    holdReads(before, nullptr);
    view().OnTraceStartStop();
    ASSERT_EQ(traceContext().areas.traceState, kTraceRunning) << boxTexts().back();
    const std::uint64_t id = session().captureId();
    const TraceArea area = session().captureArea();
    view().OnTraceStartStop(); // the stop, before the read has begun
    EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
    EXPECT_TRUE(portFree());
    EXPECT_TRUE(session().captureOutstanding());
    EXPECT_TRUE(session().busy());
    EXPECT_FALSE(startButton()->isEnabled());

    view().OnTraceStartStop(); // the button is disabled
    session().press();         // and the session takes no start either
    EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
    EXPECT_EQ(session().captureId(), id);
    EXPECT_EQ(session().captureArea().channels, area.channels);

    CaptureOutcome other;
    other.id = id + 1;
    other.error = SORVIN_ERR_STOPPED;
    session().takeOutcome(other);
    EXPECT_TRUE(session().captureOutstanding());
    EXPECT_FALSE(startButton()->isEnabled());
    EXPECT_EQ(around_.boxes.count(), 0U);

    before->open(); // the read runs on the closed link, into the buffers it was given
    ASSERT_TRUE(waitForOutcome());
    EXPECT_FALSE(session().busy());
    EXPECT_TRUE(startButton()->isEnabled());
    EXPECT_TRUE(control<QPushButton>(kIdcTraceSettings)->isEnabled());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(kIdsTraceFinished)});

    view().OnTraceStartStop();
    EXPECT_EQ(traceContext().areas.traceState, kTraceRunning);
    EXPECT_EQ(session().captureId(), id + 1);
    view().OnTraceStartStop();
    ASSERT_TRUE(waitForOutcome());
}

// The next capture of a repeat cycle is armed in the turn of the outcome of the one before: the cycle is
// never idle with its link open, and a press at any moment frees the drive at once.
TEST_P(SessionSteps, ARepeatCycleReArmsInTheOutcomesTurnAndAPressFreesTheDriveAtOnce) {
    triggerOnChannel1(false);
    clock_->set(0);
    const auto after = gate();
    holdReads(nullptr, after);
    recordSteps(false);
    view().OnTraceStartStop();
    ASSERT_EQ(traceContext().areas.traceState, kTraceRunning) << boxTexts().back();
    const std::uint64_t id = session().captureId();
    clock_->advance(4000);
    ASSERT_TRUE(eventually([&] { return after->holding(); })); // read, its outcome not yet handed over
    steps_.clear();
    after->open();
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(steps_, (std::vector<TraceStep>{TraceStep::CaptureRead, TraceStep::Started}));
    EXPECT_EQ(session().captureId(), id + 1);
    EXPECT_EQ(traceContext().areas.traceState, kTraceRunning);
    EXPECT_TRUE(session().polling());
    EXPECT_TRUE(session().repeatActive());
    EXPECT_FALSE(portFree());
    EXPECT_EQ(countOf(traceContext().areas.a.count), static_cast<std::uint32_t>(SORVIN_DEFAULT_RECORD));

    view().OnTraceStartStop();
    EXPECT_TRUE(portFree());
    EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
    EXPECT_FALSE(session().repeatActive());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(traceContext().areas.traceState, kTraceIdle) << "no re-arm after the stop";
    EXPECT_TRUE(portFree());
}

// A stop the drive refuses: the stop finishes (no tick, the link closed, idle), then its box; the
// outcome of the stopped read, come while the box is up, waits for it, raises no box under it and stops
// nothing a second time.
TEST_P(SessionSteps, AFailedStopFinishesBeforeItsBoxAndStopsOnce) {
    triggerOnChannel1(true);
    clock_->set(0);
    const auto before = gate();
    holdReads(before, nullptr);
    int stops = 0;
    auto control = session().library().TrgTraceCtrl;
    session().library().TrgTraceCtrl = [&stops, control](int handle, int station, int command, int reserved,
                                                         std::int16_t* status) -> short {
        const short result = control(handle, station, command, reserved, status);
        if (command == 0) {
            ++stops;
            return SORVIN_ERR_REFUSED;
        }
        return result;
    };
    std::atomic<bool> readEnded = false;
    auto errors = session().library().getErrStatus;
    session().library().getErrStatus = [&readEnded, errors] {
        const std::int16_t code = errors();
        readEnded = true;
        return code;
    };
    view().OnTraceStartStop();
    ASSERT_EQ(traceContext().areas.traceState, kTraceRunning) << boxTexts().back();
    std::vector<std::string> shown;
    bool underTheBox = false;
    const auto previous = platqt::setMessageBoxHandler([&](const platqt::MessageBoxRequest& box) {
        shown.push_back(withoutHeading(box.text));
        if (shown.back() == text(kIdsTraceStopFailed)) {
            underTheBox = true;
            EXPECT_FALSE(session().polling());
            EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
            EXPECT_TRUE(portFree());
            before->open();
            // The box's own event loop runs while the read ends and hands its outcome over.
            EXPECT_TRUE(testsupport::pumpUntil([&] { return readEnded.load(); }));
            testsupport::pump(std::chrono::milliseconds(50));
            EXPECT_TRUE(session().captureOutstanding()) << "the outcome waits for the box";
            EXPECT_EQ(shown.size(), 1U);
        }
        return platqt::IDOK;
    });
    view().OnTraceStartStop();
    EXPECT_TRUE(waitForOutcome());
    platqt::setMessageBoxHandler(previous);
    EXPECT_TRUE(underTheBox);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{text(kIdsTraceStopFailed), text(kIdsTraceFinished)}));
    EXPECT_TRUE(startButton()->isEnabled());
}

// Armed and not triggered yet, the status says the drive records; once the capture is read, stopped.
TEST_P(SessionSteps, TheArmedDriveShowsAsRecordingBeforeItsTrigger) {
    triggerOnChannel1(true);
    clock_->set(0);
    view().OnTraceStartStop();
    ASSERT_EQ(traceContext().areas.traceState, kTraceRunning) << boxTexts().back();
    EXPECT_TRUE(testsupport::pumpUntil([&] { return statusText() == text(kIdsTraceTriggerStatus4); }));
    clock_->advance(4000);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(statusText(), text(kIdsTraceStopped));
    EXPECT_EQ(around_.boxes.count(), 0U) << boxTexts().back();
}

// The channel that triggered is marked and kept in the .WVF file: analog channels counted from 1, none
// for a digital trigger.
TEST_P(SessionSteps, TheTriggerChannelIsMarkedAndKeptInTheFile) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::int16_t channel;
    };
    const Case cases[] = {
        {"analog 1 rising", [this] { triggerOnChannel1(true); }, 1},
        {"analog 3 falling",
         [this] {
             triggerOnChannel1(true);
             compose(3, 0);
             TraceSettings& s = settings();
             // Channel 3 on the ramp, which falls in this case.
             s.bySource[2] = 0;
             triggerblock::setAnalogSource(traceContext().triggerBlock, 2, sources_[0].first,
                                           sources_[0].second);
             drivesim::SignalTable falling;
             falling.setAnalog(
                 sources_[0].first, sources_[0].second,
                 drivesim::Signal{drivesim::SignalShape::Ramp, 20000, -20000, 2000, {}, 0, true});
             falling.setDigitalFile(tracetest::kDigitalFile,
                                    drivesim::Signal{drivesim::SignalShape::BitPattern, 0, 0, 3, {}, 0x0005});
             line_.bank().withDrive(line_.station(),
                                    [&](drivesim::SimulatedDrive& d) { d.trace().setSignals(falling); });
             s.bTrigSource.fill(0);
             s.bTrigSource[2] = 1;
             s.nTrigLevelPct[2] = 50;
             s.nTrigEdge[2] = 2;
             triggerblock::setAnalogTrigger(traceContext().triggerBlock, 2, 2);
         },
         3},
        {"digital 1 rising",
         [this] {
             triggerOnChannel1(true);
             compose(1, 1);
             TraceSettings& s = settings();
             s.bTrigSource.fill(0);
             s.bTrigSource[1] = 1;
             s.nTrigEdge[1] = 1;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        clock_->set(0);
        const std::size_t boxesBefore = boxTexts().size();
        view().OnTraceStartStop();
        ASSERT_EQ(traceContext().areas.traceState, kTraceRunning) << boxTexts().back();
        clock_->advance(4000);
        ASSERT_TRUE(waitForOutcome());
        ASSERT_EQ(boxTexts().size(), boxesBefore) << boxTexts().back();
        const WvfHeader& header = traceContext().wvfHeader;
        EXPECT_EQ(header.trigKnown, 1);
        EXPECT_EQ(header.trigChannel, c.channel);
        EXPECT_EQ(view().plot().GetTrgANCh(), c.channel);
        EXPECT_EQ(view().plot().GetTrgPntX(), static_cast<std::int32_t>(header.trigIndex));

        const auto file = folder_.path() / "capture.WVF";
        ASSERT_EQ(storeTraceFile(traceContext(), file, [] { return true; }), TraceStoreResult::Stored);
        view().plot().SetTrgANCh(7);
        traceContext().wvfHeader = WvfHeader{};
        ASSERT_EQ(loadTraceFile(traceContext(), file, view().scope().ReadMaxByteSize(), "%Y").result,
                  TraceLoadResult::Loaded);
        EXPECT_EQ(traceContext().wvfHeader.trigChannel, c.channel);
        around_.boxes.answer(platqt::IDOK); // new traces may follow the file on show
        view().OnUpdate(nullptr, 0, nullptr);
        EXPECT_EQ(view().plot().GetTrgANCh(), c.channel > 0 ? c.channel : 7)
            << "a digital trigger marks none";
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, SessionSteps, ::testing::Values(Line::Simulator, Line::PseudoTerminal));

// An area of 100 samples, which the library rebuilds when full.
class SmallAreaSteps : public SessionSteps {
protected:
    void SetUp() override {
        limitAreaBytes(400);
        SessionSteps::SetUp();
    }
    // The plot shows the area as it is: a whole load of it draws the same picture.
    void expectThePlotShowsTheArea() {
        const QImage shown = plotImage(view().plot());
        ASSERT_FALSE(shown.isNull());
        ASSERT_EQ(view().SetupPlot(false, true), 0);
        EXPECT_EQ(plotImage(view().plot()), shown);
    }
};

// The area rebuilt by a status read of someone else, samples published after it, then the tick: the
// rebuild's bit is still there, and the plot loads the area whole; the samples after it are appended.
TEST_P(SmallAreaSteps, ARebuildThenSamplesThenATickDrawTheAreaAsItIs) {
    settings().nPeriodCode = 2; // 5 ms
    recordSteps(true);
    view().OnTraceStartStop();
    ASSERT_EQ(traceContext().areas.traceState, kTraceRunning) << boxTexts().back();
    TraceAreas& areas = traceContext().areas;
    clock_->advance(5 * 49);
    ASSERT_TRUE(eventually([&] { return countOf(areas.a.count) == 50; }));
    view().OnTimer(CRtmView::IDT_TRACE_REALTIME);
    clock_->advance(5 * 100);
    ASSERT_TRUE(eventually([&] { return countOf(areas.a.count) == 100; }));
    const auto emptyReads = [&] {
        return line_.bank().withDrive(line_.station(),
                                      [](drivesim::SimulatedDrive& d) { return d.trace().emptyRingReads(); });
    };
    const std::uint32_t before = emptyReads();
    ASSERT_TRUE(eventually([&] { return emptyReads() > before; }));

    ASSERT_NE(getTrgStatus(nullptr, nullptr) & SORVIN_TRG_REBUILT, 0);
    ASSERT_EQ(countOf(areas.a.count), 50U);
    clock_->advance(5 * 30);
    ASSERT_TRUE(eventually([&] { return countOf(areas.a.count) >= 80; }));
    steps_.clear();
    view().OnTimer(CRtmView::IDT_TRACE_REALTIME);
    EXPECT_EQ(steps_, std::vector<TraceStep>{TraceStep::Rebuilt});
    expectThePlotShowsTheArea();

    clock_->advance(5 * 10);
    ASSERT_TRUE(eventually([&] { return countOf(areas.a.count) >= 90; }));
    steps_.clear();
    view().OnTimer(CRtmView::IDT_TRACE_REALTIME);
    EXPECT_EQ(steps_, std::vector<TraceStep>{TraceStep::Grown});
    expectThePlotShowsTheArea();
    view().OnTraceStartStop();
}

INSTANTIATE_TEST_SUITE_P(Lines, SmallAreaSteps, ::testing::Values(Line::Simulator, Line::PseudoTerminal));

// How the session reads the library's words: one row per word or code, what the user is told and whether
// the trace ends (and with it the fill thread).
class SessionWords : public SessionSteps {};

TEST_P(SessionWords, EveryWordAndCodeHasItsTextsAndItsEnd) {
    const auto code = [](int c) { return traceErrorText(c); };
    struct Tick {
        const char* what;
        std::uint16_t trigger;
        std::uint16_t status;
        std::int16_t error;
        bool stationsStop; // MultiInvTraceCommand
        bool separates;    // TrgDigitalMemSeparation
        std::vector<std::string> texts;
        bool ends;
        TraceStep step;
    };
    const Tick ticks[] = {
        {"nothing published yet",
         SORVIN_TRG_WAITING,
         SORVIN_STS_ERRORS,
         0,
         true,
         true,
         {},
         false,
         TraceStep::Polled},
        {"the area rebuilt", SORVIN_TRG_REBUILT, 0, 0, true, true, {}, false, TraceStep::Rebuilt},
        {"finished", 0, SORVIN_STS_DONE, 0, true, true, {text(kIdsTraceFinished)}, true, TraceStep::Ended},
        {"a link fault",
         0,
         SORVIN_STS_LINK_ERROR,
         0,
         true,
         true,
         {code(SORVIN_ERR_LINK), text(kIdsTraceErrorStopped)},
         true,
         TraceStep::Ended},
        {"a refused read",
         0,
         SORVIN_STS_READ_ERROR,
         0,
         true,
         true,
         {code(SORVIN_ERR_READ), text(kIdsTraceErrorStopped)},
         true,
         TraceStep::Ended},
        {"both bits: the code",
         0,
         SORVIN_STS_ERRORS,
         SORVIN_ERR_NO_ANSWER,
         true,
         true,
         {code(SORVIN_ERR_NO_ANSWER), text(kIdsTraceErrorStopped)},
         true,
         TraceStep::Ended},
        {"a station's trace not stopped",
         0,
         SORVIN_STS_ERRORS,
         SORVIN_ERR_NO_ANSWER,
         false,
         true,
         {code(SORVIN_ERR_NO_ANSWER), text(kIdsTraceErrorStopped), text(kIdsTraceStationsNotStopped)},
         true,
         TraceStep::Ended},
        {"the bits not separated",
         0,
         0,
         0,
         true,
         false,
         {text(kIdsTraceSeparationFailed)},
         true,
         TraceStep::Ended},
    };
    recordSteps(true);
    for (const Tick& c : ticks) {
        SCOPED_TRACE(c.what);
        compose(2, 2);
        settings().nMode = 0;
        settings().nPeriodCode = 2;
        view().OnTraceStartStop();
        ASSERT_EQ(traceContext().areas.traceState, kTraceRunning) << boxTexts().back();
        clock_->advance(100);
        ASSERT_TRUE(eventually([&] { return countOf(traceContext().areas.a.count) >= 21; }));
        view().OnTimer(CRtmView::IDT_TRACE_REALTIME); // the first draw
        clock_->advance(50);
        ASSERT_TRUE(eventually([&] { return countOf(traceContext().areas.a.count) >= 31; }));
        TraceLibraryCalls& library = session().library();
        const TraceLibraryCalls real = library;
        int stopped = 0;
        library.getTrgStatus = [&c](std::uint16_t*, std::uint16_t*) {
            return static_cast<std::int16_t>(c.trigger);
        };
        library.getStatus = [&c] { return static_cast<std::int16_t>(c.status); };
        library.getErrStatus = [&c] { return c.error; };
        library.MultiInvTraceCommand = [&c, real](TraceRequest* r) {
            return c.stationsStop ? real.MultiInvTraceCommand(r) : short{0};
        };
        library.TrgDigitalMemSeparation = [&c, real](TraceArea* a, int ch, TraceBitArea* b, TraceBitArea* d) {
            return c.separates ? real.TrgDigitalMemSeparation(a, ch, b, d) : short{0};
        };
        library.setTraceStopFlg = [&stopped, real](int flag) {
            ++stopped;
            return real.setTraceStopFlg(flag);
        };
        steps_.clear();
        const std::size_t before = boxTexts().size();
        view().OnTimer(CRtmView::IDT_TRACE_REALTIME);
        const std::vector<std::string> all = boxTexts();
        const std::vector<std::string> texts(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(traceContext().areas.traceState, c.ends ? kTraceIdle : kTraceRunning);
        EXPECT_EQ(stopped, c.ends ? 1 : 0);
        EXPECT_EQ(portFree(), c.ends);
        EXPECT_EQ(steps_.empty() ? TraceStep::Polled : steps_.back(), c.step);
        library = real;
        if (!c.ends) {
            view().OnTraceStartStop();
        }
        ASSERT_TRUE(portFree());
    }

    // A real-time start the library refuses: its code's text.
    const std::pair<std::int16_t, std::string> starts[] = {
        {SORVIN_START_ARGUMENT, text(kIdsTraceStartErrorBase)},
        {SORVIN_START_RUNNING, text(kIdsTraceStartErrorBase + 1)},
        {SORVIN_START_MEMORY, text(kIdsTraceStartErrorBase + 2)},
        {SORVIN_START_REFUSED, text(kIdsTraceStartErrorBase + 3)},
        {SORVIN_START_LINK, text(kIdsTraceStartErrorBase + 4)},
    };
    for (const auto& [start, expected] : starts) {
        SCOPED_TRACE(start);
        TraceLibraryCalls& library = session().library();
        const TraceLibraryCalls real = library;
        library.TrgRealTimeTrace1 = [](TraceRequest*, int, int, TraceArea*, TraceBitArea*, TraceBitArea*,
                                       TraceRealTimeRecord*, int, int, int, int*, int, std::int16_t,
                                       int) { return short{0}; };
        library.getErrStatus = [start = start] { return start; };
        view().OnTraceStartStop();
        library = real;
        EXPECT_EQ(boxTexts().back(), expected);
        EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
        EXPECT_TRUE(portFree());
        EXPECT_TRUE(startButton()->isEnabled());
    }
}

TEST_P(SessionWords, ACapturesOutcomeAndTheArmingHaveTheirTexts) {
    // The drive refuses to be armed.
    triggerOnChannel1(true);
    clock_->set(0);
    {
        TraceLibraryCalls& library = session().library();
        const TraceLibraryCalls real = library;
        library.TrgTraceCtrl = [real](int h, int s, int command, int r, std::int16_t* status) {
            return command == 1 ? SORVIN_ERR_REFUSED : real.TrgTraceCtrl(h, s, command, r, status);
        };
        view().OnTraceStartStop();
        library = real;
        EXPECT_EQ(boxTexts(), std::vector<std::string>{text(kIdsTraceArmFailed)});
        EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
        EXPECT_TRUE(portFree());
    }

    // The outcomes of a capture, as its job reads the library's words.
    const std::string captureError =
        plat::fillPlaceholders(plat::fillPlaceholders(text(kIdsTraceCaptureError), "%d", {"0", "0"}), "%s",
                               {traceErrorText(SORVIN_ERR_READ)});
    struct Outcome {
        const char* what;
        short read;
        std::uint16_t status;
        std::int16_t error;
        std::vector<std::string> texts;
    };
    const Outcome outcomes[] = {
        {"read with both error bits", 1, SORVIN_STS_ERRORS, 0, {captureError}},
        {"stopped", 0, 0, SORVIN_ERR_STOPPED, {text(kIdsTraceFinished)}},
        {"refused",
         0,
         SORVIN_STS_READ_ERROR,
         SORVIN_ERR_READ,
         {traceErrorText(SORVIN_ERR_READ), text(kIdsTraceErrorStopped)}},
    };
    for (const Outcome& c : outcomes) {
        SCOPED_TRACE(c.what);
        TraceLibraryCalls& library = session().library();
        const TraceLibraryCalls real = library;
        library.TrgHistoricalTrace = [&c](TraceRequest*, int, TraceArea*, TraceBitArea*, TraceBitArea*,
                                          std::uint16_t) { return c.read; };
        library.getTrgStatus = [](std::uint16_t*, std::uint16_t*) { return std::int16_t{0}; };
        library.getStatus = [&c] { return static_cast<std::int16_t>(c.status); };
        library.getErrStatus = [&c] { return c.error; };
        const std::size_t boxes = boxTexts().size();
        view().OnTraceStartStop();
        ASSERT_EQ(traceContext().areas.traceState, kTraceRunning) << boxTexts().back();
        ASSERT_TRUE(waitForOutcome());
        library = real;
        const std::vector<std::string> all = boxTexts();
        const std::vector<std::string> texts(all.begin() + static_cast<std::ptrdiff_t>(boxes), all.end());
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(traceContext().areas.traceState, kTraceIdle);
        EXPECT_TRUE(portFree());
        EXPECT_FALSE(session().busy());
    }
}

INSTANTIATE_TEST_SUITE_P(Simulator, SessionWords, ::testing::Values(Line::Simulator));

} // namespace
