// Whole-set read and write of the largest shipped table (K4500) through Kestrom. Over the line: a drive
// served on a pseudo-terminal at 38,400 baud that holds each answer until it would have ended on a real
// line, against the line's lower bound (every frame's 11-bit characters and the silence after each
// frame) as the pseudo-terminal gives it: the same exchanges as bare bytes between two threads, paced
// the same way, by turns with the transfer. What the kernel's hops and wake-ups add to the wire time is
// no cost of ours, and a wire bound alone would count it against the transfer. Through the link's simulated
// drive (station 256), where nothing waits for a line: the CPU cost of the same transfers alone.
#include "drivesim/settable.h"
#include "drivesimtest/ptydrivesim.h"
#include "goal.h"
#include "kestrom/query.h"
#include "kestrom/table.h"
#include "kestrom/transfer.h"
#include "linktest/drive_line.h"
#include "lumeqa/lumeqa.h"
#include "lumeqa/simulator.h"
#include "pacedline.h"
#include "platform/text.h"
#include "rtu/linetiming.h"
#include "testsupport/tempfolder.h"
#include "transfer/read_runs.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBaud = 38400;
constexpr int kModelKind = 3;
constexpr int kLineStation = 1;
constexpr const char* kRow = "1";
constexpr int kWriteBlock = 10; // words of one write block, model kind 3
constexpr int kMaxWriteRun = 100;
constexpr double kGoal = 1.05; // over the line's lower bound

// Frame sizes on the wire: station, PDU, CRC.
constexpr std::size_t kReadRequest = 8;
constexpr std::size_t readAnswer(int words) {
    return 5 + 2 * static_cast<std::size_t>(words);
}
constexpr std::size_t writeRequest(int words) {
    return 9 + 2 * static_cast<std::size_t>(words);
}
constexpr std::size_t kWriteAnswer = 8;
// A one-word read (M14, a run of one code) goes as a monitor read of one item, whose answer carries the
// drive's status bits.
constexpr std::size_t kOneWordRequest = 9;
constexpr std::size_t kOneWordAnswer = 11;

benchgoal::Exchanges readExchanges(const SPrdPara_Data& set) {
    benchgoal::Exchanges out;
    for (const auto& run : kestrom::transfer::readRuns(set)) {
        out.emplace_back(run.count == 1 ? std::pair{kOneWordRequest, kOneWordAnswer}
                                        : std::pair{kReadRequest, readAnswer(run.count)});
    }
    return out;
}

// Mode 1 to a stopped drive: M14, F80 by itself, then runs of writable codes in blocks.
benchgoal::Exchanges writeExchanges(const SPrdPara_Data& set) {
    const auto writable = [&](int i) {
        const SPrdFnc_Data& r = set.stFunc[i];
        const std::string_view name = plat::bufferText(r.szName);
        return r.wDispFlags != 0 && r.bReadOnly == 0 && r.nAccessLevel == 0 && r.nGroupCode != 7 &&
               name != "y97" && name != "F80" && r.nScope <= 2;
    };
    benchgoal::Exchanges out{{kOneWordRequest, kOneWordAnswer}};
    if (srvPrd_Func_Get(&set, "F80") > 0) {
        out.emplace_back(writeRequest(1), kWriteAnswer);
    }
    const int count = kestrom::funcCount(set);
    for (int i = 0; i < count;) {
        if (!writable(i)) {
            ++i;
            continue;
        }
        int n = 1;
        while (n < kMaxWriteRun && i + n < count && writable(i + n) &&
               set.stFunc[i + n].nGroupCode == set.stFunc[i + n - 1].nGroupCode &&
               set.stFunc[i + n].nNumber == set.stFunc[i + n - 1].nNumber + 1) {
            ++n;
        }
        for (int done = 0; done < n; done += kWriteBlock) {
            out.emplace_back(writeRequest(std::min(kWriteBlock, n - done)), kWriteAnswer);
        }
        i += n;
    }
    return out;
}

std::chrono::nanoseconds wireBound(const benchgoal::Exchanges& exchanges) {
    const auto line = rtu::LineTiming::of(kBaud, 'E', 1);
    std::chrono::nanoseconds total{0};
    for (const auto& [request, answer] : exchanges) {
        total += line.wireTime(request) + line.interFrameSilence() + line.wireTime(answer) +
                 line.interFrameSilence();
    }
    return total;
}

// A program folder with the shipped settings and the largest table, a set loaded from it and a drive
// that has every code of it, on the line or as the link's simulated drive.
class TransferBench {
public:
    explicit TransferBench(bool onLine) : set_(std::make_unique<SPrdPara_Data>()) {
        for (const char* name :
             {"TevraINV.ini", "MDL_STD.INI", "MDL_STD_ENG.INI", "K4500.fpb", "CAPA_STD.CSV"}) {
            folder_.copyShipped(name);
        }
        loaded_ = srvPrd_ParaIni_XRd(kModelKind, kModelKind, set_.get(), 1, (folder_ / "K4500.fpb").c_str(),
                                     0) == 0;
        drivesim::SimulatedDrive drive(kModelKind, drivesim::driveTableOf(*set_));
        const int station = onLine ? kLineStation : LUMEQA_SIMULATOR_STATION;
        folder_.write("KORV.SET",
                      "Link settings\r\n3,COM1," + std::to_string(kBaud) + ",2,1000ms,0,0,0,0,0,0\r\n");
        folder_.write("KORV.CST", linktest::connectionFileOf(station));
        if (onLine) {
            bank_.addDrive(kLineStation, std::move(drive));
            sim_ = std::make_unique<drivesimtest::PtyDriveSim>(bank_, true, kBaud);
            folder_.write("LUMEQA.INI", "[COM1]\r\nDevice=" + sim_->path() + "\r\n");
        } else {
            lumeqa::simulatorBank().addDrive(LUMEQA_SIMULATOR_STATION, std::move(drive));
        }
    }

    [[nodiscard]] bool loaded() const { return loaded_; }
    [[nodiscard]] SPrdPara_Data& set() { return *set_; }

private:
    testsupport::ProgramFolder folder_;
    std::unique_ptr<SPrdPara_Data> set_;
    bool loaded_ = false;
    drivesim::DriveBank bank_;
    std::unique_ptr<drivesimtest::PtyDriveSim> sim_;
};

template <typename Transfer>
void runTransfer(benchmark::State& state, bool onLine, Transfer&& transfer,
                 benchgoal::Exchanges (*exchanges)(const SPrdPara_Data&)) {
    TransferBench bench(onLine);
    if (!bench.loaded()) {
        state.SkipWithError("the table does not load");
        return;
    }
    const benchgoal::Exchanges wire = exchanges(bench.set());
    const auto bound = wireBound(wire);
    benchgoal::RatioTimer timer(state);
    for (auto _ : state) {
        if (const short r = timer.figure([&] { return transfer(bench.set()); }); r != 0) {
            state.SkipWithError(("the transfer failed: " + std::to_string(r)).c_str());
            break;
        }
        if (onLine && !timer.baseline([&] { return benchgoal::pacedExchanges(wire, kBaud).has_value(); })) {
            state.SkipWithError("the bare exchanges over a pseudo-terminal failed");
            break;
        }
    }
    state.counters["codes"] = bench.set().nFuncCount;
    state.counters["exchanges"] = static_cast<double>(wire.size());
    state.counters["transfer_ms"] = timer.figurePerIteration().count();
    if (onLine) {
        state.counters["wire_bound_ms"] = benchgoal::Millis(bound).count();
        state.counters["bare_line_ms"] =
            timer.typicalBaseline().count() / static_cast<double>(state.iterations());
        timer.report(kGoal);
    }
}

short readSet(SPrdPara_Data& set) {
    return srvPrd_Para_ComRd(nullptr, kRow, kModelKind, 0, &set);
}

short writeSet(SPrdPara_Data& set) {
    return srvPrd_Para_ComWt(nullptr, kRow, 0, SRVPRD_WRITE_ALL, &set, 0, 0, 0, 0);
}

void BM_WholeSetReadOnLine(benchmark::State& state) {
    runTransfer(state, true, readSet, readExchanges);
}
void BM_WholeSetWriteOnLine(benchmark::State& state) {
    runTransfer(state, true, writeSet, writeExchanges);
}
void BM_WholeSetReadSimulator(benchmark::State& state) {
    runTransfer(state, false, readSet, readExchanges);
}
void BM_WholeSetWriteSimulator(benchmark::State& state) {
    runTransfer(state, false, writeSet, writeExchanges);
}

BENCHMARK(BM_WholeSetReadOnLine)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_WholeSetWriteOnLine)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_WholeSetReadSimulator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSetWriteSimulator)->Unit(benchmark::kMillisecond);

} // namespace
