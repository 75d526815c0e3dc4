// A cursor step of the trace view on a plot of eight graphs (three analog channels and five digital bits
// of 1,000,000 samples): MoveTimeCursor with the read-outs of the eight channels, the plot's cursor draw
// and the window's paint; against the plot's own cursor move as the view makes it (the cursor's time
// written, FuncGrpDraw(1), the paint) in the same iterations. The view adds its texts, never a reload.
// The view is shown offscreen, and each side's paint is that of what it asked to repaint, as a user's
// step paints; a side that painted nothing is reported as an error.
#include "goal.h"
#include "offscreenapp.h"
#include "platform/component/registry.h"
#include "platform/qt/messagebox.h"
#include "sorvin/sorvin.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/view/measurepanel.h"
#include "trace/view/plotregistration.h"
#include "trace/view/rtmview.h"
#include "trace/view/tracecursor.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QCoreApplication>
#include <QScrollBar>
#include <vector>

namespace {

using namespace drovane;

constexpr int kSamples = 1'000'000;
constexpr int kAnalog = 3;
constexpr int kDigital = 5;
constexpr double kGoal = 1.2;

// The view with the trace on show, made once.
struct Fixture {
    Fixture() {
        static_cast<void>(benchapp::offscreenApplication());
        platqt::setMessageBoxHandler([](const platqt::MessageBoxRequest&) { return platqt::IDOK; });
        for (const char* name : {"TevraINV.ini", "MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI",
                                 "MDL_FP_ENG.INI", "grpydim.csv", "KORV.CST", "KORV.SET"}) {
            folder.copyShipped(name);
        }
        plat::com::setRegistryFileOverride(registry / "components.ini");
        ready = registerPlotControl(testsupport::builtProgramFolder());
        traceContext() = TraceContext{};
        view = std::make_unique<CRtmView>();
        TraceContext& context = traceContext();
        TraceSettings& settings = context.settings;
        settings.nPeriodCode = 0;   // 1 ms
        settings.nTimeBaseCode = 9; // 5 min
        view->resize(1000, 640);
        view->show();
        view->OnInitialUpdate();
        settings.nAnalogCount = kAnalog;
        settings.nDigitalCount = kDigital;
        settings.nChannelKind = {1, 1, 1, 2, 2, 2, 2, 2};
        ready = ready && GetTraceDataArea(1, &context.areas.a, 4 * kSamples) == 1;
        if (!ready) {
            return;
        }
        for (int c = 0; c < kAnalog; ++c) {
            for (int i = 0; i < kSamples; ++i) {
                context.areas.a.channels[static_cast<std::size_t>(c)][i] = (i * (c + 3)) % 4000 - 2000;
            }
        }
        for (std::size_t j = 0; j < bits.size(); ++j) {
            bits[j].assign(kSamples, 0);
            for (int i = 0; i < kSamples; ++i) {
                bits[j][static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i >> (8 + j)) & 1);
            }
        }
        for (std::size_t j = 0; j < static_cast<std::size_t>(kDigital); ++j) {
            context.areas.b.bits[j] = bits[j].data();
            context.areas.c.bits[j] = bits[j].data();
        }
        context.areas.b.count = context.areas.c.count = kSamples;
        context.areas.b.capacity = context.areas.c.capacity = kSamples;
        context.areas.a.count = kSamples;
        view->OnUpdate(nullptr, 0, nullptr);
        view->measurePanel()->OnCursorChoice(0);
        QCoreApplication::processEvents();
        if (QWidget* window = view->plot().window()) {
            window->installEventFilter(&plotPaints);
        }
    }
    ~Fixture() {
        TraceAreas& areas = traceContext().areas;
        areas.b = TraceBitArea{};
        areas.c = TraceBitArea{};
        view.reset();
        plat::com::setRegistryFileOverride({});
    }
    // The paint of what the step asked to repaint.
    static void paint() { QCoreApplication::processEvents(); }

    testsupport::LanguageScope language{"ENG"};
    testsupport::ProgramFolder folder;
    testsupport::TempFolder registry;
    std::array<std::vector<std::uint8_t>, kDigital> bits;
    std::unique_ptr<CRtmView> view;
    benchapp::PaintCounter plotPaints;
    bool ready = false;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void ViewCursorStep(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("the trace could not be put on show");
        return;
    }
    CRtmView& view = *f.view;
    CWavomat& plot = view.plot();
    const int period = traceContext().wvfHeader.samplePeriodMs;
    view.SetCursorScrollPos(1000);
    benchgoal::RatioTimer timer(state);
    bool on = true;
    int unpainted = 0;
    for (auto _ : state) {
        int before = f.plotPaints.paints;
        timer.figure([&] {
            view.MoveTimeCursor(on ? kScrollLineOn : kScrollLineBack, 0);
            Fixture::paint();
        });
        unpainted += f.plotPaints.paints == before ? 1 : 0;
        on = !on;
        before = f.plotPaints.paints;
        timer.baseline([&] {
            plot.SetCursolXdat(view.cursorScrollBar()->value() * period);
            benchmark::DoNotOptimize(plot.FuncGrpDraw(1));
            Fixture::paint();
        });
        unpainted += f.plotPaints.paints == before ? 1 : 0;
    }
    if (unpainted > 0) {
        state.SkipWithError("a step did not paint the plot");
        return;
    }
    state.counters["ms"] = benchmark::Counter(timer.figurePerIteration().count());
    timer.report(kGoal);
}

BENCHMARK(ViewCursorStep)->Unit(benchmark::kMillisecond);

} // namespace
