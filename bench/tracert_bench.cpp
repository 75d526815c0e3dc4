// A real-time trace at a 1 ms period from drives that drive-sim serves on a pseudo-terminal at 38,400
// baud, pacing its answers as a real line would: one or two stations, four analog channels or three analog
// and five digital. The drives take more samples than the line can carry, so the line is the limit; the
// samples delivered per second are held against what the wire time of the same exchanges allows: the ring
// reads (each a 6-byte request, a 12-byte head and the samples, a silence after each frame) and the
// exchanges that start and stop each station. With two stations each request also names the sample to
// start from (4 bytes more): the second station is asked for the samples the first handed over, and the
// first, its ring overflowing, for samples the second still holds. Via station 256 the drive's own rate is
// the limit.
#include "drivesim/builtintables.h"
#include "drivesim/drivebank.h"
#include "drivesimtest/ptydrivesim.h"
#include "goal.h"
#include "linktest/drive_line.h"
#include "lumeqa/simulator.h"
#include "platform/paths.h"
#include "rtu/linetiming.h"
#include "sorvin/sorvin.h"
#include "testsupport/tempfolder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kBaud = 38400;
constexpr double kGoal = 1.2;
constexpr auto kRun = 2s;
constexpr int kAreaBytes = 4 * 16384;

struct Layout {
    int analog;
    int digital;
};
constexpr Layout kLayouts[] = {{4, 0}, {3, 5}};

// The request of a layout over one or two stations: channels alternate between the stations.
TraceRequest requestFor(const Layout& layout, int stations, const std::array<int, 2>& handles,
                        const std::array<int, 2>& numbers, std::array<std::uint8_t, 64>& block) {
    TraceRequest r{};
    r.analogCount = layout.analog;
    r.digitalCount = layout.digital;
    r.triggerBlock = block.data();
    for (int c = 0; c < layout.analog + layout.digital; ++c) {
        const auto s = static_cast<std::size_t>(c % stations);
        r.handles[static_cast<std::size_t>(c)] = handles[s];
        r.stations[static_cast<std::size_t>(c)] = numbers[s];
    }
    const std::uint8_t analogNumbers[] = {4, 5, 6, 7};
    for (int c = 0; c < layout.analog; ++c) {
        block[10 + 2 * static_cast<std::size_t>(c)] = analogNumbers[c];
        block[11 + 2 * static_cast<std::size_t>(c)] = 15;
    }
    for (int k = 0; k < layout.digital; ++k) {
        block[18 + static_cast<std::size_t>(k ^ 1)] = static_cast<std::uint8_t>(16 + k);
    }
    return r;
}

// Wire time of one ring read of a station that carries `words` words per sample, and its samples.
std::pair<std::chrono::nanoseconds, int> readOnWire(int words, bool namesItsStart) {
    const auto line = rtu::LineTiming::of(kBaud, 'N', 2);
    const int samples = std::min(255, 243 / (2 * words));
    const auto time = line.wireTime(namesItsStart ? 10 : 6) + line.interFrameSilence() +
                      line.wireTime(12 + 2 * static_cast<std::size_t>(words * samples)) +
                      line.interFrameSilence();
    return {time, samples};
}

// Wire time of the exchanges that start and stop the stations, which each run makes: a set-up (a 40-byte
// request with the 30-byte block, a 7-byte answer) and a start, later a stop (6 bytes, 8 back).
std::chrono::nanoseconds startAndStopOnWire(int stations) {
    const auto line = rtu::LineTiming::of(kBaud, 'N', 2);
    const auto exchange = [&](std::size_t request, std::size_t answer) {
        return line.wireTime(request) + line.wireTime(answer) + 2 * line.interFrameSilence();
    };
    return stations * (exchange(40, 7) + 2 * exchange(6, 8));
}

// Wire time of n rows: each station reads its own words; the stations share the line.
std::chrono::nanoseconds wireTimeOf(const TraceRequest& r, int stations, std::uint32_t rows) {
    std::chrono::nanoseconds perRow{0};
    for (int s = 0; s < stations; ++s) {
        int analog = 0;
        int digital = 0;
        for (int c = s; c < r.analogCount + r.digitalCount; c += stations) {
            (c < r.analogCount ? analog : digital) += 1;
        }
        const auto [time, samples] = readOnWire(analog + (digital > 0 ? 1 : 0), stations > 1);
        perRow += time / samples;
    }
    return perRow * rows;
}

struct Delivery {
    std::uint32_t delivered = 0;
    std::chrono::nanoseconds elapsed{0};
};

Delivery runFor(TraceRequest& request, TraceArea& area) {
    TraceRealTimeRecord record{};
    const auto start = std::chrono::steady_clock::now();
    if (TrgRealTimeTrace1(&request, -1, 0, &area, nullptr, nullptr, &record, 1, 0, 0, nullptr, 0, 0, 1000) !=
        1) {
        return {};
    }
    std::this_thread::sleep_for(kRun);
    setTraceStopFlg(1);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The record's lost count also holds rows past the last complete one, which the lead skipped at the
    // end of the run; the area's flags tell which of the delivered rows are whole.
    const std::uint32_t rows = std::min(record.samples, area.capacity);
    const std::uint16_t* status = getBankBuff();
    if (status == nullptr) {
        return {record.samples - record.lost, elapsed};
    }
    std::uint32_t whole = 0;
    for (std::uint32_t i = 0; i < rows; ++i) {
        whole += (status[i] & kTraceSampleUndelivered) == 0 ? 1U : 0U;
    }
    return {whole, elapsed};
}

void RealTimeOverTheLine(benchmark::State& state) {
    const int stations = static_cast<int>(state.range(0));
    const Layout& layout = kLayouts[state.range(1)];
    testsupport::TempFolder folder;
    plat::setProgramFolderOverride(folder.path());
    drivesim::DriveBank bank;
    bank.addDrive(1, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
    bank.addDrive(2, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
    drivesimtest::PtyDriveSim sim(bank, true, kBaud);
    folder.write("KORV.SET", linktest::linkSettings());
    folder.write("LUMEQA.INI", "[COM7]\r\nDevice=" + sim.path() + "\r\n");
    std::array<int, 2> handles{-1, -1};
    if (TrgNetOpen(1, &handles[0]) != 0 || TrgNetOpen(2, &handles[1]) != 0) {
        state.SkipWithError("the links to drive-sim do not open");
        return;
    }
    TraceArea area{};
    (void)GetTraceDataArea(1, &area, kAreaBytes);
    (void)GetBnkStsArea(kAreaBytes);
    std::array<std::uint8_t, 64> block{};
    TraceRequest request = requestFor(layout, stations, handles, {1, 2}, block);
    benchgoal::RatioTimer timer(state);
    std::uint32_t delivered = 0;
    for (auto _ : state) {
        const Delivery d = timer.figure([&] { return runFor(request, area); });
        if (d.delivered == 0) {
            state.SkipWithError(("the trace did not run: " + std::to_string(getErrStatus())).c_str());
            break;
        }
        delivered += d.delivered;
        timer.addBaseline(startAndStopOnWire(stations) + wireTimeOf(request, stations, d.delivered));
    }
    (void)TrgNetClose(handles[0]);
    (void)TrgNetClose(handles[1]);
    DeleteIDTraceArea(1, 2);
    plat::setProgramFolderOverride({});
    state.counters["samples_per_s"] =
        delivered / (timer.figurePerIteration().count() / 1000.0 * state.iterations());
    state.counters["wire_samples_per_s"] =
        1e9 / static_cast<double>(wireTimeOf(request, stations, 1).count());
    timer.report(kGoal);
}

void RealTimeFromTheSimulator(benchmark::State& state) {
    testsupport::TempFolder folder;
    plat::setProgramFolderOverride(folder.path());
    lumeqa::simulatorBank().addDrive(256, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
    std::array<int, 2> handles{-1, -1};
    if (TrgNetOpen(256, &handles[0]) != 0) {
        state.SkipWithError("the simulator's link does not open");
        return;
    }
    TraceArea area{};
    (void)GetTraceDataArea(1, &area, kAreaBytes);
    std::array<std::uint8_t, 64> block{};
    TraceRequest request = requestFor(kLayouts[state.range(0)], 1, handles, {256, 256}, block);
    benchgoal::RatioTimer timer(state);
    std::uint32_t delivered = 0;
    for (auto _ : state) {
        const Delivery d = timer.figure([&] { return runFor(request, area); });
        delivered += d.delivered;
        // The drive takes one sample a millisecond.
        timer.addBaseline(std::chrono::milliseconds(d.delivered));
    }
    (void)TrgNetClose(handles[0]);
    DeleteIDTraceArea(1, 2);
    plat::setProgramFolderOverride({});
    state.counters["samples_per_s"] =
        delivered / (timer.figurePerIteration().count() / 1000.0 * state.iterations());
    timer.report(kGoal);
}

BENCHMARK(RealTimeOverTheLine)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"stations", "layout"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(RealTimeFromTheSimulator)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("layout")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace
