// Loading the largest shipped function-code table into a parameter set, against the floor of the same
// run: clearing the set's records and a bare line split of the same file (read the file, find every line
// end). The load reads, parses and converts every record and clears the whole set; its ratio to the floor
// is what the table format costs beyond the work no parsing can save. The two parts of the floor are
// measured alone too.
#include "goal.h"
#include "kestrom/paramset.h"
#include "kestrom/table.h"
#include "setfloor.h"
#include "testsupport/tempfolder.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr const char* kLargest = "K4500.fpb";
constexpr double kGoal = 1.5;

std::string tablePath(const testsupport::ProgramFolder& folder) {
    return (folder / kLargest).string();
}

void BM_LoadTable(benchmark::State& state) {
    testsupport::ProgramFolder folder;
    folder.copyShipped(kLargest);
    folder.copyShipped("TevraINV.ini");
    const std::string path = tablePath(folder);
    auto set = std::make_unique<SPrdPara_Data>();
    benchgoal::RatioTimer timer(state);
    for (auto _ : state) {
        if (timer.figure([&] { return srvPrd_ParaIni_XRd(3, 0, set.get(), 1, path.c_str(), 0); }) != 0) {
            state.SkipWithError("the table does not load");
            break;
        }
        benchmark::DoNotOptimize(set->nFuncCount);
        const bool split = timer.baseline([&] {
            benchgoal::clearRecords(*set);
            return benchgoal::splitLines({path}).has_value();
        });
        if (!split) {
            state.SkipWithError("the table cannot be read");
            break;
        }
    }
    state.counters["codes"] = set->nFuncCount;
    timer.report(kGoal);
}
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMicrosecond);

void BM_SplitLines(benchmark::State& state) {
    testsupport::ProgramFolder folder;
    folder.copyShipped(kLargest);
    const std::string path = tablePath(folder);
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = benchgoal::splitLines({path}).value_or(0);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMicrosecond);

void BM_ClearRecords(benchmark::State& state) {
    auto set = std::make_unique<SPrdPara_Data>();
    for (auto _ : state) {
        benchgoal::clearRecords(*set);
    }
    state.counters["bytes"] = static_cast<double>(sizeof set->stFunc);
}
BENCHMARK(BM_ClearRecords)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
