// Drawing a million samples a graph with the plot control, on a 1000 x 800 image under the offscreen
// platform, beside a bare pass over the same samples: per graph and pixel column the smallest and largest
// sample, one QPainter line each. Two plots: the trace view's fullest (three analog 32-bit channels and
// five bits with hatched bands, eight graphs) and four analog graphs.
//
// - full redraw: FuncGrpDraw(1) with AxisXOffset alternating by one sample, then the window's paint; goal at
//   most 1.3 times the bare pass;
// - cursor move as the trace view makes it: CursolXdat written, FuncGrpDraw(1), the window's paint; and a
//   step of cursor A, FuncGrpCurMove(0, 1), with the window's paint; goal at most 0.1 times the bare pass;
// - a full redraw with dashed and dotted lines (pen styles 1 to 4, widths 1 to 3) against the solid line's
//   full redraw of the same samples, by turns; goal at most 3 times the solid redraw;
// - the same samples drawn by the general plotting library QCustomPlot, where its Qt 6 build is installed:
//   a comparison, not a subject, so its ratio comes without a goal.
// Counters: ratio (the time over the bare pass's, the two timed by turns in the same iterations) and goal.
// Once, untimed, the redraw's picture is checked against the picture of every point; a difference fails the
// benchmark.
#include "fullplot.h"
#include "goal.h"
#include "offscreenapp.h"
#include "paintedplot.h"
#include "referencepoints.h"
#include "windowpicture.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <QApplication>
#include <QImage>
#include <QPainter>

#ifdef WAVOMAT_BENCH_QCUSTOMPLOT
#include <qcustomplot.h>
#endif

namespace {

using namespace wavomat;

constexpr std::int32_t kSamples = 1'000'000;
constexpr int kWidth = 1000;
constexpr int kHeight = 800;
constexpr double kRedrawGoal = 1.3;
constexpr double kCursorGoal = 0.1;
constexpr double kStyledGoal = 3.0;

enum class Plot { Fullest, FourAnalog };

QApplication& application() {
    return benchapp::offscreenApplication();
}

struct Fixture {
    testkit::HostRig rig;
    WindowPicture picture;
    QImage window{kWidth, kHeight, QImage::Format_RGB32};
    bool ready = false;
};

Fixture& fixture(Plot plot) {
    application();
    static std::map<Plot, std::unique_ptr<Fixture>> fixtures;
    auto& f = fixtures[plot];
    if (!f) {
        f = std::make_unique<Fixture>();
        testkit::FullPlot setup;
        setup.samples = kSamples;
        setup.analog = plot == Plot::Fullest ? 3 : 4;
        setup.bits = plot == Plot::Fullest ? 5 : 0;
        setup.width = kWidth;
        setup.height = kHeight;
        f->ready = testkit::setUpFullPlot(f->rig, setup) && f->rig.layOutAndBuild() == 0;
    }
    return *f;
}

// The graph areas and samples of the bare pass: the control's own after a full draw.
void barePass(const CWavomatCtrl& ctrl, QImage& image) {
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(QColor(Qt::white));
    const auto& layout = ctrl.layout();
    const auto& store = ctrl.traceStore();
    const std::int64_t columns = layout.GraphWidth;
    const std::int64_t n = store.sampleCount;
    const auto draw = [&](const GraphSlot& slot, auto samples, std::int64_t lowest, std::int64_t highest) {
        const std::int64_t span = std::max<std::int64_t>(highest - lowest, 1);
        const std::int64_t height = std::int64_t{slot.Bottom} - slot.Top;
        for (std::int64_t c = 0; c < columns; ++c) {
            const auto first = static_cast<std::size_t>(c * n / columns);
            const auto end = static_cast<std::size_t>((c + 1) * n / columns);
            auto lo = samples[first];
            auto hi = samples[first];
            for (std::size_t i = first + 1; i < end; ++i) {
                lo = std::min(lo, samples[i]);
                hi = std::max(hi, samples[i]);
            }
            const auto y = [&](std::int64_t v) {
                return static_cast<int>(slot.Bottom - (v - lowest) * height / span);
            };
            const int x = static_cast<int>(layout.GraphLeft + c);
            painter.drawLine(x, y(lo), x, y(hi));
        }
    };
    for (const auto& slot : ctrl.graphSlots()) {
        if (slot.Enabled == 0) {
            continue;
        }
        if (slot.Digital == 0) {
            const auto& channel = store.analog[static_cast<std::size_t>(slot.Channel - 1)];
            const auto extent = channel.extent().value_or(SampleExtent{});
            draw(slot, channel.int32Samples(), extent.min, extent.max);
            continue;
        }
        for (std::size_t b = 0; b < 8; ++b) {
            if (slot.BitFlags[b] != 0) {
                draw(slot, store.digital[b].dgBytes.span(), 0, 1);
            }
        }
    }
}

void paintWindow(Fixture& f) {
    QPainter painter(&f.window);
    f.picture.paint(f.rig.ctrl, painter, f.window.rect(), 1.0);
}

// A full draw without the reload, the window moved to start at ms.
bool fullDraw(testkit::HostRig& rig, std::int32_t ms) {
    rig.set(Prop::AxisXOffset, ms);
    return rig.ctrl.FuncGrpDraw(1) == 0;
}

// The redraw's picture against the picture of every point, both whole paints.
bool picturesAgree(Fixture& f) {
    const auto every = testkit::referencePoints(f.rig.ctrl);
    const auto built = testkit::paintPlot(f.rig.ctrl, {kWidth, kHeight}, Qt::black);
    const auto reference = testkit::paintPlot(f.rig.ctrl, {kWidth, kHeight}, Qt::black, {}, &every);
    return built.image == reference.image;
}

void BarePass(benchmark::State& state, Plot plot) {
    auto& f = fixture(plot);
    if (!f.ready) {
        state.SkipWithError("the samples did not load");
        return;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        barePass(f.rig.ctrl, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The bare pass of the same run, as the baseline of a figure timed beside it.
void timeBarePass(benchgoal::RatioTimer& timer, const Fixture& f, QImage& image) {
    timer.baseline([&] {
        barePass(f.rig.ctrl, image);
        benchmark::DoNotOptimize(image.constBits());
    });
}

void FullRedraw(benchmark::State& state, Plot plot) {
    auto& f = fixture(plot);
    if (!f.ready) {
        state.SkipWithError("the samples did not load");
        return;
    }
    if (!fullDraw(f.rig, 1) || !picturesAgree(f)) {
        state.SkipWithError("the redraw's picture differs from that of every point");
        return;
    }
    QImage bare(kWidth, kHeight, QImage::Format_RGB32);
    benchgoal::RatioTimer timer(state);
    std::int32_t start = 0;
    for (auto _ : state) {
        start = 1 - start;
        timer.figure([&] {
            fullDraw(f.rig, start);
            paintWindow(f);
            benchmark::DoNotOptimize(f.window.constBits());
        });
        timeBarePass(timer, f, bare);
    }
    timer.report(kRedrawGoal);
}

// Cursor A moved by move, then the window's paint, each time.
template <typename Move>
void cursorMoves(benchmark::State& state, Plot plot, Move move) {
    auto& f = fixture(plot);
    if (!f.ready || !fullDraw(f.rig, 0)) {
        state.SkipWithError("the samples did not load");
        return;
    }
    paintWindow(f);
    const int renders = f.picture.renders();
    QImage bare(kWidth, kHeight, QImage::Format_RGB32);
    benchgoal::RatioTimer timer(state);
    for (auto _ : state) {
        timer.figure([&] {
            move(f.rig.ctrl);
            paintWindow(f);
            benchmark::DoNotOptimize(f.window.constBits());
        });
        timeBarePass(timer, f, bare);
    }
    if (f.picture.renders() != renders) {
        state.SkipWithError("a cursor move drew the picture below the cursors again");
        return;
    }
    timer.report(kCursorGoal);
}

// As the trace view moves it: its time written, then a full draw without the reload.
void CursorMove(benchmark::State& state, Plot plot) {
    std::int32_t at = 0;
    cursorMoves(state, plot, [&](CWavomatCtrl& ctrl) {
        at = (at + 7919) % kSamples;
        ctrl.props().set<Prop::CursolXdat>(at);
        benchmark::DoNotOptimize(ctrl.FuncGrpDraw(1));
    });
}

// One sample on; back to its time when the step is refused at the end.
void CursorStep(benchmark::State& state, Plot plot) {
    cursorMoves(state, plot, [](CWavomatCtrl& ctrl) {
        if (ctrl.FuncGrpCurMove(0, 1) != 0) {
            ctrl.FuncGrpCurMove(-1, 0);
        }
    });
}

// Every analog graph's line in style and width (logical units).
void setLines(testkit::HostRig& rig, std::int32_t style, std::int32_t width) {
    for (std::size_t g = 0; g < family::kYLine.size(); ++g) {
        rig.set(family::kYLine[g], style);
        rig.set(family::kYLnBor[g], width);
    }
}

// A full redraw with every analog line in pen style 1 to 4 (dashes and dots) at one width, against the
// full redraw of the same samples with the solid line of that width, by turns.
void StyledRedraw(benchmark::State& state, Plot plot) {
    auto& f = fixture(plot);
    if (!f.ready) {
        state.SkipWithError("the samples did not load");
        return;
    }
    const auto style = static_cast<std::int32_t>(state.range(0));
    const auto width = static_cast<std::int32_t>(state.range(1));
    benchgoal::RatioTimer timer(state);
    std::int32_t start = 0;
    for (auto _ : state) {
        start = 1 - start;
        setLines(f.rig, style, width);
        timer.figure([&] {
            fullDraw(f.rig, start);
            paintWindow(f);
            benchmark::DoNotOptimize(f.window.constBits());
        });
        setLines(f.rig, 0, width);
        timer.baseline([&] {
            fullDraw(f.rig, start);
            paintWindow(f);
            benchmark::DoNotOptimize(f.window.constBits());
        });
    }
    setLines(f.rig, 0, 1);
    timer.report(kStyledGoal);
}

#ifdef WAVOMAT_BENCH_QCUSTOMPLOT
// The same samples as lines of QCustomPlot, one graph per channel and bit, drawn into the same image size.
void LibraryDraw(benchmark::State& state, Plot plot) {
    auto& f = fixture(plot);
    if (!f.ready) {
        state.SkipWithError("the samples did not load");
        return;
    }
    const auto& store = f.rig.ctrl.traceStore();
    QCustomPlot library;
    library.resize(kWidth, kHeight);
    QVector<double> keys(kSamples);
    for (std::int32_t i = 0; i < kSamples; ++i) {
        keys[i] = i;
    }
    const auto add = [&](auto samples) {
        QVector<double> values(kSamples);
        for (std::int32_t i = 0; i < kSamples; ++i) {
            values[i] = samples[static_cast<std::size_t>(i)];
        }
        library.addGraph()->setData(keys, values, true);
    };
    for (const auto& channel : store.analog) {
        if (channel.present()) {
            add(channel.int32Samples());
        }
    }
    for (const auto& bits : store.digital) {
        if (bits.dgBytes.present()) {
            add(bits.dgBytes.span());
        }
    }
    library.rescaleAxes();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QImage bare(kWidth, kHeight, QImage::Format_RGB32);
    benchgoal::RatioTimer timer(state);
    std::int32_t start = 0;
    for (auto _ : state) {
        start = start % 997 + 1;
        timer.figure([&] {
            library.xAxis->setRange(start, start + kSamples);
            library.replot();
            QPainter painter(&image);
            library.render(&painter);
            benchmark::DoNotOptimize(image.constBits());
        });
        timeBarePass(timer, f, bare);
    }
    timer.reportRatio();
}
BENCHMARK_CAPTURE(LibraryDraw, fullest, Plot::Fullest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibraryDraw, four_analog, Plot::FourAnalog)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK_CAPTURE(BarePass, fullest, Plot::Fullest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullRedraw, fullest, Plot::Fullest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CursorMove, fullest, Plot::Fullest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CursorStep, fullest, Plot::Fullest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BarePass, four_analog, Plot::FourAnalog)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullRedraw, four_analog, Plot::FourAnalog)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StyledRedraw, four_analog, Plot::FourAnalog)
    ->ArgsProduct({{1, 2, 3, 4}, {1, 2, 3}})
    ->ArgNames({"style", "width"})
    ->Unit(benchmark::kMillisecond);

} // namespace
