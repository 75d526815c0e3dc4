// The trace view's real-time tick: its status words, the separation of the digital bits, the refresh of the
// plot (the samples published since appended) and the window's paint of what changed.
//
// TickOnAFullArea: the tick with 50 new samples on a nearly full area of a million samples, against the same
// tick on an area holding only the page on show, in the same view with the trace started again, at the same
// places of its page (one analog channel, four, three analog and five digital), each tick taken in the pace
// of the machine at its moment: the tick must not grow with the samples behind the page. Goal 1.2 each.
//
// RealTimeTick: the tick on an area of 15,360 samples and an offscreen paint of the whole plot, beside the
// same refresh made on the plot control alone (the plot of plotdraw_bench with as many samples, the count
// grown by 50, the two methods and the window's paint). Goal: at most 1.2 times the control's refresh. Also,
// without a goal, the plot's whole set-up (SetupPlot) on that area.
#include "drivesim/drivetrace.h"
#include "drivesim/simulateddrive.h"
#include "fullplot.h"
#include "goal.h"
#include "linktest/drive_line.h"
#include "offscreenapp.h"
#include "platform/component/hostbuffer.h"
#include "platform/component/registry.h"
#include "sorvin/sorvin.h"
#include "testsupport/messageboxanswerer.h"
#include "testsupport/tempfolder.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/settings/tracetrigger.h"
#include "trace/view/plotregistration.h"
#include "trace/view/rtmview.h"
#include "trace/view/traceviewhooks.h"
#include "windowpicture.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <string>
#include <thread>

namespace {

using namespace drovane;
using namespace std::chrono_literals;

constexpr double kGoal = 1.2;
constexpr int kNewSamples = 50;
constexpr int kIterations = 100;
// Samples in the area before the first tick: room left for every tick before it fills and is rebuilt.
constexpr std::uint32_t kAreaSamples = 15360;
constexpr std::uint32_t kStep = 500;
constexpr std::uint32_t kFirstCount = (kAreaSamples - kNewSamples * (kIterations + 4)) / kStep * kStep;

std::uint32_t countOf(const std::uint32_t& count) {
    return std::atomic_ref<const std::uint32_t>(count).load(std::memory_order_acquire);
}

bool waitForCount(const std::uint32_t& count, std::uint32_t atLeast) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (countOf(count) < atLeast) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(200us);
    }
    return true;
}

// The channels of a trace: analog count, digital count.
struct Composition {
    int analog;
    int digital;
};

// The trace view over the simulated drive, a real-time trace at 1 ms of the given channels started;
// areaBytes, when not 0, sets the size of a channel buffer.
struct RunningView {
    RunningView(const Composition& c, int areaBytes) {
        // Update requests are delivered at once, so that a tick's paint is part of the tick.
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
        benchapp::offscreenApplication();
        for (const char* name : {"TevraINV.ini", "MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI",
                                 "MDL_FP_ENG.INI", "grpydim.csv"}) {
            folder.copyShipped(name);
        }
        if (areaBytes != 0) {
            std::string ini = folder.read("TevraINV.ini");
            const std::string section = "[Oscilloscope]\r\n";
            ini.insert(ini.find(section) + section.size(),
                       "Scope_Max_ByteSize=" + std::to_string(areaBytes) + "\r\n");
            folder.write("TevraINV.ini", ini);
        }
        folder.write("KORV.CST", linktest::connectionFileOf(line.station()));
        plat::com::setRegistryFileOverride(registry / "components.ini");
        if (!registerPlotControl(testsupport::builtProgramFolder())) {
            return;
        }
        traceContext() = TraceContext{};
        view = std::make_unique<CRtmView>();
        view->resize(1000, 640);
        if (areaBytes != 0) {
            view->show();
        }
        view->OnInitialUpdate();
        TraceSettings& s = traceContext().settings;
        TraceTriggerBlock& block = traceContext().triggerBlock;
        s.nMode = 0;
        s.nPeriodCode = 0; // 1 ms
        s.nAnalogCount = static_cast<std::int16_t>(c.analog);
        s.nDigitalCount = static_cast<std::int16_t>(c.digital);
        s.nChannelKind.fill(0);
        s.nStationRow.fill(1);
        for (int i = 0; i < c.analog + c.digital; ++i) {
            const auto at = static_cast<std::size_t>(i);
            s.nChannelKind[at] = static_cast<std::int16_t>(i < c.analog ? 1 : 2);
            if (i >= c.analog) {
                s.byFileNo[at] = 1;
                s.bySource[at] = static_cast<std::uint8_t>(i - c.analog);
                triggerblock::setDigitalSource(block, i - c.analog, 1, i - c.analog);
            }
        }
        triggerblock::applyComposition(block, c.analog, c.digital);
        view->OnUpdate(nullptr, 0, nullptr);
        line.bank().withDrive(line.station(), [&](drivesim::SimulatedDrive& d) {
            d.trace().setSignals(drivesim::SignalTable::standard());
            d.trace().setClock(clock);
        });
        view->OnTraceStartStop();
        running = traceContext().areas.traceState == kTraceRunning;
    }
    ~RunningView() {
        if (view && running) {
            view->OnTraceStartStop();
        }
        view.reset();
        plat::com::setRegistryFileOverride({});
    }
    RunningView(const RunningView&) = delete;
    RunningView& operator=(const RunningView&) = delete;

    // Why the trace did not start: the last message, if any.
    [[nodiscard]] std::string failure() const {
        return "the real-time trace did not start (state " + std::to_string(traceContext().areas.traceState) +
               ", " + std::to_string(countOf(traceContext().areas.a.count)) + " samples)" +
               (boxes.count() > 0 ? ": " + boxes.last().text : std::string());
    }

    testsupport::ProgramFolder folder;
    testsupport::TempFolder registry;
    testsupport::MessageBoxAnswerer boxes;
    linktest::DriveLine line{linktest::Line::Simulator, folder};
    std::shared_ptr<drivesim::ManualTraceClock> clock = std::make_shared<drivesim::ManualTraceClock>();
    std::unique_ptr<CRtmView> view;
    bool running = false;
};

// A real-time trace of 3 analog and 5 digital channels with the area filled up to kFirstCount.
struct ViewRig : RunningView {
    ViewRig() : RunningView({3, 5}, 0) {
        // In steps the drive's ring holds, so that every sample is delivered.
        ready = running;
        for (std::uint32_t n = 0; ready && n < kFirstCount; n += kStep) {
            clock->advance(kStep);
            ready = waitForCount(traceContext().areas.a.count, n + kStep);
        }
        if (ready) {
            view->OnTimer(CRtmView::IDT_TRACE_REALTIME);
        }
    }
    bool ready = false;
};

// The plot control alone with the same channels and as many samples, refreshed in real time through a
// count of its own.
struct ControlRig {
    // Beside a view's plot, at the size of its window.
    explicit ControlRig(CWavomat& beside)
        : ControlRig(windowSize(beside), beside.GetSampleTime(), beside.GetAxisXScale()) {}

    // The plot's picture into image.
    void paint(QImage& image) {
        QPainter painter(&image);
        picture.paint(rig.ctrl, painter, image.rect(), 1.0);
    }

    [[nodiscard]] static QSize windowSize(const CWavomat& plot) {
        const QWidget* window = plot.window();
        return window != nullptr ? window->size() : QSize(800, 560);
    }

    // The view's window size and time axis, so that both draw as many samples.
    ControlRig(QSize size, std::int32_t sampleTime, std::int32_t axisScale) {
        wavomat::testkit::FullPlot plot;
        plot.samples = static_cast<std::int32_t>(kAreaSamples);
        plot.analog = 3;
        plot.bits = 5;
        plot.width = size.width();
        plot.height = size.height();
        ready = wavomat::testkit::setUpFullPlot(rig, plot);
        rig.set(wavomat::Prop::SampleTime, sampleTime);
        rig.set(wavomat::Prop::AxisXScale, axisScale);
        rig.set(wavomat::Prop::SubXAxisWd, axisScale / 10);
        ready = ready && rig.layOutAndBuild() == 0;
        rig.set(wavomat::Prop::TraceSelect, 1);
        rig.set(wavomat::Prop::TraceRealCont, registration.handle());
        ready = ready && rig.ctrl.FuncGrpDraw(0) == 0;
    }

    wavomat::testkit::HostRig rig;
    std::int32_t count = static_cast<std::int32_t>(kFirstCount);
    plat::com::HostBufferRegistration registration{&count, sizeof count};
    wavomat::WindowPicture picture;
    bool ready = false;
};

constexpr Composition kCompositions[] = {{1, 0}, {4, 0}, {3, 5}};
// A channel buffer of a million samples.
constexpr int kFullAreaBytes = 4 * (1 << 20);
// Ticks measured on each area, from kFirstTick samples into the page on, in each of kRounds pages: as
// many as a page holds, taken again on a further page for a median that a run's chance moves less.
constexpr int kTicksPerArea = 80;
constexpr int kRounds = 2;
constexpr int kTicksPerSide = kTicksPerArea * kRounds;
constexpr std::uint32_t kFirstTick = 600;

// An area of a million samples, shown offscreen so that its window paints what the plot asks it to
// repaint.
struct FullAreaRig : RunningView {
    explicit FullAreaRig(const Composition& c) : RunningView(c, kFullAreaBytes) {
        if (!running) {
            return;
        }
        if (QWidget* window = view->plot().window()) {
            window->installEventFilter(&paints);
        }
        ready = true;
    }
    // The drive takes samples up to count in all, in steps its ring holds; false when they did not come.
    bool fillTo(std::uint32_t count) {
        for (std::uint32_t n = countOf(traceContext().areas.a.count); n < count;) {
            const std::uint32_t step = std::min<std::uint32_t>(kStep * 2, count - n);
            clock->advance(step);
            n += step;
            if (!waitForCount(traceContext().areas.a.count, n)) {
                return false;
            }
        }
        return true;
    }
    // The first draw, then ticks that are not measured while the window warms up, then the page on show
    // filled tick by tick up to count samples.
    bool warmUpTo(std::uint32_t count) {
        if (!fillTo(100)) {
            return false;
        }
        tick();
        for (std::uint32_t n = 100 + kNewSamples; n <= count; n += kNewSamples) {
            if (!fillTo(n)) {
                return false;
            }
            tick();
        }
        return true;
    }
    // The trace stopped and started again on an empty area. A start waits for the stopped trace's last read
    // to end, as the button does.
    bool restart() {
        view->OnTraceStartStop();
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (traceContext().areas.traceState != kTraceRunning) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            QCoreApplication::processEvents();
            if (traceContext().areas.traceState == kTraceIdle) {
                view->OnTraceStartStop();
            }
            if (traceContext().areas.traceState != kTraceRunning) {
                std::this_thread::sleep_for(200us);
            }
        }
        return true;
    }
    // The view's tick and the paint of what it asked to repaint.
    void tick() {
        view->OnTimer(CRtmView::IDT_TRACE_REALTIME);
        QCoreApplication::processEvents();
    }
    // Samples of the page on show.
    [[nodiscard]] std::uint32_t pageSamples() const {
        const std::int32_t sampleTime = std::max(view->plot().GetSampleTime(), 1);
        return static_cast<std::uint32_t>(view->plot().GetAxisXScale() / sampleTime + 1);
    }

    benchapp::PaintCounter paints; // of the plot's window
    bool ready = false;
};

void TickOnAFullArea(benchmark::State& state) {
    const Composition& composition = kCompositions[state.range(0)];
    FullAreaRig rig(composition);
    if (!rig.ready) {
        state.SkipWithError("the real-time trace did not start");
        return;
    }
    // The window's first draw and warm-up, to learn the page on show.
    if (!rig.warmUpTo(kFirstTick)) {
        state.SkipWithError("the samples did not arrive");
        return;
    }
    const std::uint32_t page = rig.pageSamples();
    const std::uint32_t capacity = traceContext().areas.a.capacity;
    // The first page of the full area, as far into it as the first, with room behind it for the measured
    // ticks of every round: no rebuild before the last one.
    const std::uint32_t room = kFirstTick + kTicksPerArea * kNewSamples + kRounds * page;
    const std::uint32_t fullPage = capacity > room ? (capacity - room) / page * page : 0;
    // The machine's pace beside each tick: the same paint of the plot control every time, timed just before
    // and just after the tick. A shared machine's busy spells last a few ticks and slow the tick and this
    // paint alike; each tick is counted in the paints of its moment, so that a spell that falls into one
    // area's ticks only does not move the ratio.
    ControlRig pace(rig.view->plot());
    if (!pace.ready) {
        state.SkipWithError("the control's samples did not load");
        return;
    }
    QImage image(ControlRig::windowSize(rig.view->plot()), QImage::Format_RGB32);
    const auto paceOnce = [&] {
        const auto start = benchgoal::Clock::now();
        pace.paint(image);
        benchmark::DoNotOptimize(image.constBits());
        return benchgoal::Millis(benchgoal::Clock::now() - start).count();
    };
    // The full area's ticks first, then, the trace started again for each round, the page-only ticks at the
    // same places of the page: the million samples take seconds to fill, and a machine whose pace changes in
    // that time would move the ratio if they lay between the two sides. The ratio holds the median of each
    // area's ticks in paints against the other's, so that a tick the machine delays now and then moves
    // neither; tick_ms and page_tick_ms print the plain medians.
    std::vector<double> full;
    std::vector<double> pageOnly;
    std::vector<double> fullPaced;
    std::vector<double> pageOnlyPaced;
    std::uint32_t fullSamples = 0;
    int iteration = 0;
    int painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bool ready = true;
        const bool onFull = iteration < kTicksPerSide;
        const int pageRound = (onFull ? iteration : iteration - kTicksPerSide) / kTicksPerArea;
        if (onFull && iteration % kTicksPerArea == 0) {
            // From the page on show alone, or the round before, to a million samples behind the page.
            ready = rig.fillTo(fullPage + static_cast<std::uint32_t>(pageRound) * page + kFirstTick);
            rig.tick();
        } else if (!onFull && iteration % kTicksPerArea == 0) {
            if (iteration == kTicksPerSide) {
                fullSamples = countOf(traceContext().areas.a.count);
            }
            if (!rig.restart()) {
                state.SkipWithError("the trace did not start again");
                break;
            }
            ready = rig.warmUpTo(kFirstTick);
        }
        ready = ready && rig.fillTo(countOf(traceContext().areas.a.count) + kNewSamples);
        const int paintsBefore = rig.paints.paints;
        const double paceBefore = paceOnce();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("the samples did not arrive");
            break;
        }
        const auto start = benchgoal::Clock::now();
        rig.tick();
        const double ms = benchgoal::Millis(benchgoal::Clock::now() - start).count();
        painted += rig.paints.paints > paintsBefore ? 1 : 0;
        state.PauseTiming();
        const double paceAfter = paceOnce();
        const double paced = ms / std::max((paceBefore + paceAfter) / 2, 1e-6);
        state.ResumeTiming();
        (onFull ? full : pageOnly).push_back(ms);
        (onFull ? fullPaced : pageOnlyPaced).push_back(paced);
        ++iteration;
    }
    if (painted < iteration) {
        state.SkipWithError("a tick did not paint the window");
        return;
    }
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["samples"] = benchmark::Counter(fullSamples);
    state.counters["page"] = benchmark::Counter(page);
    if (!full.empty() && !pageOnly.empty()) {
        state.counters["tick_ms"] = benchmark::Counter(median(full));
        state.counters["page_tick_ms"] = benchmark::Counter(median(pageOnly));
        benchgoal::report(state, median(fullPaced), median(pageOnlyPaced), kGoal);
    }
}

void RealTimeTick(benchmark::State& state) {
    ViewRig view;
    if (!view.ready) {
        state.SkipWithError(view.failure().c_str());
        return;
    }
    ControlRig control(view.view->plot());
    if (!control.ready) {
        state.SkipWithError("the control's samples did not load");
        return;
    }
    QImage image(ControlRig::windowSize(view.view->plot()), QImage::Format_RGB32);
    benchgoal::RatioTimer timer(state);
    std::uint32_t expected = countOf(traceContext().areas.a.count);
    for (auto _ : state) {
        state.PauseTiming();
        expected += kNewSamples;
        view.clock->advance(kNewSamples);
        const bool arrived = waitForCount(traceContext().areas.a.count, expected);
        state.ResumeTiming();
        if (!arrived) {
            state.SkipWithError("the samples did not arrive");
            break;
        }
        timer.figure([&] {
            view.view->OnTimer(CRtmView::IDT_TRACE_REALTIME);
            image = plotImage(view.view->plot());
        });
        timer.baseline([&] {
            control.count += kNewSamples;
            control.rig.ctrl.FuncGrpRealRflash();
            control.rig.ctrl.FuncGrpXMove(0, 1);
            control.paint(image);
        });
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["samples"] = benchmark::Counter(countOf(traceContext().areas.a.count));
    state.counters["span_ms"] = benchmark::Counter(view.view->plot().GetAxisXScale());
    timer.report(kGoal);
    view.view->OnTraceStartStop();
}

void SetupPlot(benchmark::State& state) {
    ViewRig view;
    if (!view.ready) {
        state.SkipWithError(view.failure().c_str());
        return;
    }
    view.view->OnTraceStartStop();
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.view->SetupPlot(false, true));
    }
    state.counters["samples"] = benchmark::Counter(countOf(traceContext().areas.a.count));
}

BENCHMARK(TickOnAFullArea)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("layout")
    ->Iterations(2 * kTicksPerSide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RealTimeTick)->Iterations(kIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(SetupPlot)->Unit(benchmark::kMillisecond);

} // namespace
