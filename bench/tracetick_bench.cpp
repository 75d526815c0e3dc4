// A real-time tick of the trace view on a nearly full sample area: 50 new samples of three analog and five
// digital channels from the link library's simulated drive, the tick (the library's status, the
// separation of the digital bits, FuncGrpRealRflash, FuncGrpXMove) and an offscreen paint of the plot;
// beside it, in the same iterations, the same refresh made on the plot control alone (the plot of
// plotdraw_bench with as many samples, the count grown by 50, the two methods and the window's paint).
// Goal: the tick at most 1.2 times the control's refresh. Also, without a goal, the plot's whole set-up
// (SetupPlot) on that area.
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

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <QImage>
#include <QPainter>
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

// The trace view over the simulated drive, a real-time trace of 3 analog and 5 digital channels at 1 ms
// running and the area filled up to kFirstCount.
struct ViewRig {
    ViewRig() {
        benchapp::offscreenApplication();
        for (const char* name : {"TevraINV.ini", "MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI",
                                 "MDL_FP_ENG.INI", "grpydim.csv"}) {
            folder.copyShipped(name);
        }
        folder.write("KORV.CST", linktest::connectionFileOf(line.station()));
        plat::com::setRegistryFileOverride(registry / "components.ini");
        if (!registerPlotControl(testsupport::builtProgramFolder())) {
            return;
        }
        traceContext() = TraceContext{};
        view = std::make_unique<CRtmView>();
        view->resize(1000, 640);
        view->OnInitialUpdate();
        TraceSettings& s = traceContext().settings;
        TraceTriggerBlock& block = traceContext().triggerBlock;
        s.nMode = 0;
        s.nPeriodCode = 0; // 1 ms
        s.nAnalogCount = 3;
        s.nDigitalCount = 5;
        s.nChannelKind = {1, 1, 1, 2, 2, 2, 2, 2};
        s.nStationRow.fill(1);
        for (int k = 0; k < 5; ++k) {
            s.byFileNo[static_cast<std::size_t>(3 + k)] = 1;
            s.bySource[static_cast<std::size_t>(3 + k)] = static_cast<std::uint8_t>(k);
            triggerblock::setDigitalSource(block, k, 1, k);
        }
        triggerblock::applyComposition(block, 3, 5);
        view->OnUpdate(nullptr, 0, nullptr);
        line.bank().withDrive(line.station(), [&](drivesim::SimulatedDrive& d) {
            d.trace().setSignals(drivesim::SignalTable::standard());
            d.trace().setClock(clock);
        });
        view->OnTraceStartStop();
        if (traceContext().areas.traceState != kTraceRunning) {
            return;
        }
        // In steps the drive's ring holds, so that every sample is delivered.
        ready = true;
        for (std::uint32_t n = 0; ready && n < kFirstCount; n += kStep) {
            clock->advance(kStep);
            ready = waitForCount(traceContext().areas.a.count, n + kStep);
        }
        view->OnTimer(CRtmView::IDT_TRACE_REALTIME);
    }
    // Why the trace did not start: the last message, if any.
    [[nodiscard]] std::string failure() const {
        return "the real-time trace did not start (state " + std::to_string(traceContext().areas.traceState) +
               ", " + std::to_string(countOf(traceContext().areas.a.count)) + " samples)" +
               (boxes.count() > 0 ? ": " + boxes.last().text : std::string());
    }
    ~ViewRig() {
        view.reset();
        plat::com::setRegistryFileOverride({});
    }

    testsupport::ProgramFolder folder;
    testsupport::TempFolder registry;
    testsupport::MessageBoxAnswerer boxes;
    linktest::DriveLine line{linktest::Line::Simulator, folder};
    std::shared_ptr<drivesim::ManualTraceClock> clock = std::make_shared<drivesim::ManualTraceClock>();
    std::unique_ptr<CRtmView> view;
    bool ready = false;
};

// The plot control alone with the same channels and as many samples, refreshed in real time through a
// count of its own.
struct ControlRig {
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

void RealTimeTick(benchmark::State& state) {
    ViewRig view;
    if (!view.ready) {
        state.SkipWithError(view.failure().c_str());
        return;
    }
    QWidget* window = view.view->plot().window();
    const QSize size = window != nullptr ? window->size() : QSize(800, 560);
    ControlRig control(size, view.view->plot().GetSampleTime(), view.view->plot().GetAxisXScale());
    if (!control.ready) {
        state.SkipWithError("the control's samples did not load");
        return;
    }
    QImage image(size, QImage::Format_RGB32);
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
            QPainter painter(&image);
            control.picture.paint(control.rig.ctrl, painter, image.rect(), 1.0);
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

BENCHMARK(RealTimeTick)->Iterations(kIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(SetupPlot)->Unit(benchmark::kMillisecond);

} // namespace
