// Reads 1,500 codes in runs of 17 words (the whole-set read's runs) at 38,400 baud from drive-sim, which
// paces its answers as a real line would, and holds the time against the line's lower bound: every
// frame's characters (11 bits each) and the 1.75 ms of silence after each frame, as a pseudo-terminal
// gives it (the same exchanges as bare bytes, paced the same way, by turns with the reads).
#include "drivesim/tablefile.h"
#include "drivesimtest/drivesimprocess.h"
#include "goal.h"
#include "lumeqa/lumeqa.h"
#include "pacedline.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "rtu/linetiming.h"
#include "testsupport/tempfolder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kCodes = 1500;
constexpr int kRunWords = 17;
constexpr int kBaud = 38400;
constexpr int kStation = 1;
constexpr double kGoal = 1.05;

std::vector<int> runLengths() {
    std::vector<int> runs(kCodes / kRunWords, kRunWords);
    if (kCodes % kRunWords != 0) {
        runs.push_back(kCodes % kRunWords);
    }
    return runs;
}

// The first code of a run of kRunWords consecutive codes in the table of drive-sim's station (model
// kind 3, the shipped K4500 table), so that every read is answered in full.
std::optional<std::uint16_t> fullRunStart() {
    const auto table = drivesim::loadTableFile(3, testsupport::builtProgramFolder() / "K4500.fpb");
    if (!table) {
        return std::nullopt;
    }
    const auto codes = table->codes();
    for (std::size_t i = 0; i + kRunWords <= codes.size(); ++i) {
        if (codes[i + kRunWords - 1].address() - codes[i].address() == kRunWords - 1) {
            return codes[i].address();
        }
    }
    return std::nullopt;
}

// A read of n words: the request is 8 bytes, the answer 5 + 2n.
std::chrono::nanoseconds wireBound(const std::vector<int>& runs) {
    const auto line = rtu::LineTiming::of(kBaud, 'E', 1);
    std::chrono::nanoseconds total{0};
    for (const int n : runs) {
        total += line.wireTime(8) + line.interFrameSilence() +
                 line.wireTime(5 + 2 * static_cast<std::size_t>(n)) + line.interFrameSilence();
    }
    return total;
}

void ReadWholeSetThroughDriveSim(benchmark::State& state) {
    const std::optional<std::uint16_t> first = fullRunStart();
    if (!first) {
        state.SkipWithError("the shipped K4500 table has no run to read");
        return;
    }
    testsupport::TempFolder folder;
    plat::setProgramFolderOverride(folder.path());
    drivesimtest::DriveSimProcess sim(
        {"--pty", "--pace", "--baud", std::to_string(kBaud), std::to_string(kStation)});
    folder.write("LUMEQA.INI", "[COM1]\r\nDevice=" + sim.path() + "\r\n");

    OncOpenBlock block{};
    plat::copyBounded(block.szPort, "COM1");
    plat::copyBounded(block.szBaud, std::to_string(kBaud));
    plat::copyBounded(block.szTimeOut, "1000");
    block.nStation = kStation;
    if (Onc_Net_Open_General(&block) != LUMEQA_OK) {
        state.SkipWithError("the link to drive-sim does not open");
        return;
    }
    const std::vector<int> runs = runLengths();
    const int number = *first & 0xFF;
    const int group = *first >> 8;
    std::vector<unsigned char> response(2 + 2 * kRunWords);
    const auto bound = wireBound(runs);
    benchgoal::Exchanges exchanges;
    for (const int n : runs) {
        exchanges.emplace_back(8, 5 + 2 * static_cast<std::size_t>(n));
    }
    benchgoal::RatioTimer timer(state);
    for (auto _ : state) {
        const bool read = timer.figure([&] {
            for (const int n : runs) {
                if (Onc_Primitive_Acs(block.nHandle, kStation, 99, LUMEQA_OP_READ, 3, n, number, group, 0, 0,
                                      0, nullptr, static_cast<int>(response.size()),
                                      response.data()) != LUMEQA_OK) {
                    return false;
                }
            }
            return true;
        });
        if (!read) {
            state.SkipWithError("a read failed");
            break;
        }
        if (!timer.baseline([&] { return benchgoal::pacedExchanges(exchanges, kBaud).has_value(); })) {
            state.SkipWithError("the bare exchanges over a pseudo-terminal failed");
            break;
        }
    }
    (void)Onc_Net_Close(block.nHandle);
    plat::setProgramFolderOverride({});

    state.counters["wire_bound_ms"] = benchgoal::Millis(bound).count();
    state.counters["read_ms"] = timer.figurePerIteration().count();
    state.counters["bare_line_ms"] =
        timer.typicalBaseline().count() / static_cast<double>(state.iterations());
    state.counters["exchanges"] = static_cast<double>(runs.size());
    timer.report(kGoal);
}

BENCHMARK(ReadWholeSetThroughDriveSim)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
