// One pass of the multi-drive monitor (no window) over 32 drives of one drive-sim on a pseudo-terminal at
// 38,400 baud that holds each answer until it would have ended on a real line, with the shipped default
// items and every row found present beforehand; against the line's lower bound of the same exchanges
// (every frame's 11-bit characters and the silence after each frame).
#include "drivesim/tablefile.h"
#include "drivesimtest/ptydrivesim.h"
#include "goal.h"
#include "monitor/multi/multimonitorpass.h"
#include "platform/qt/resourcetext.h"
#include "rtu/linetiming.h"
#include "testsupport/tempfolder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int kBaud = 38400;
constexpr int kStations = 32;
constexpr int kBatch = 10;
constexpr double kGoal = 1.2;

// A monitor read of n items: station, function, count, 4 bytes an item, CRC; its answer adds the status.
constexpr std::size_t monitorRequest(int n) {
    return 5 + 4 * static_cast<std::size_t>(n);
}
constexpr std::size_t monitorAnswer(int n) {
    return 7 + 4 * static_cast<std::size_t>(n);
}

class MultiMonitorBench {
public:
    MultiMonitorBench() {
        for (const char* name : {"TevraINV.ini", "MDL_STD.INI", "MDL_STD_ENG.INI", "K4500.fpb"}) {
            folder_.copyShipped(name);
        }
        std::string rows = "INV:FLAG:CONNECTED SETTING:0001,1,0,0,0\r\nInverter connection list\r\n";
        for (int station = 1; station <= kStations; ++station) {
            auto table = drivesim::loadTableFile(3, folder_ / "K4500.fpb");
            if (!table) {
                return;
            }
            bank_.addDrive(station, drivesim::SimulatedDrive(3, std::move(*table)));
            rows += std::to_string(station) + ",1," + std::to_string(station) + ",0,0,Drive " +
                    std::to_string(station) + ",2\r\n";
        }
        sim_ = std::make_unique<drivesimtest::PtyDriveSim>(bank_, true, kBaud);
        folder_.write("KORV.SET",
                      "Link settings\r\n3,COM1," + std::to_string(kBaud) + ",2,1000ms,0,0,0,0,0,0\r\n");
        folder_.write("LUMEQA.INI", "[COM1]\r\nDevice=" + sim_->path() + "\r\n");
        folder_.write("KORV.CST", rows);
        ready_ = table_.readData(nullptr) == 0;
        for (auto& row : table_.m_Row) {
            row.nState = row.nEnable != 0 ? 2 : 0;
        }
        items_ = drovane::loadMultiMonitorItems(3);
    }

    [[nodiscard]] bool ready() const { return ready_ && !items_.empty(); }
    [[nodiscard]] drovane::MultiMonitorPassResult pass() {
        return drovane::runMultiMonitorPass(table_, items_, gate_, {});
    }
    // The line's lower bound of one pass.
    [[nodiscard]] std::chrono::nanoseconds wireBound() const {
        const auto line = rtu::LineTiming::of(kBaud, 'N', 2);
        const int codes = static_cast<int>(drovane::planStation(items_).codes.size());
        std::chrono::nanoseconds station{0};
        for (int first = 0; first < codes; first += kBatch) {
            const int n = std::min(kBatch, codes - first);
            station += line.wireTime(monitorRequest(n)) + line.interFrameSilence() +
                       line.wireTime(monitorAnswer(n)) + line.interFrameSilence();
        }
        return station * kStations;
    }

private:
    testsupport::ProgramFolder folder_;
    drivesim::DriveBank bank_;
    std::unique_ptr<drivesimtest::PtyDriveSim> sim_;
    CConnectedSetData table_;
    std::vector<drovane::MultiMonitorItem> items_;
    CGetInverterData gate_;
    bool ready_ = false;
};

void BM_MultiMonitorPassOnLine(benchmark::State& state) {
    MultiMonitorBench bench;
    if (!bench.ready()) {
        state.SkipWithError("the drives or the settings are not ready");
        return;
    }
    const auto bound = bench.wireBound();
    benchgoal::RatioTimer timer(state);
    for (auto _ : state) {
        const auto pass = timer.figure([&] { return bench.pass(); });
        for (const auto& column : pass.columns) {
            if (column.read != drovane::StationRead::Read) {
                state.SkipWithError(("row " + std::to_string(column.row) + " was not read").c_str());
                return;
            }
        }
        timer.addBaseline(bound);
    }
    state.counters["pass_ms"] = timer.figurePerIteration().count();
    state.counters["wire_bound_ms"] = benchgoal::Millis(bound).count();
    timer.report(kGoal);
}

BENCHMARK(BM_MultiMonitorPassOnLine)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
