// Loading the largest shipped function-code table into a parameter set, beside a bare line split of the
// same file (read the file, find every line end). The load reads, parses and converts every record and
// clears the whole set; the ratio of the two is what the table format costs beyond reading its text.
// Clearing the records alone is measured too: it is a floor under the load that the split does not have.
#include "kestrom/paramset.h"
#include "kestrom/table.h"
#include "platform/lineio.h"
#include "testsupport/tempfolder.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr const char* kLargest = "K4500.fpb";

std::string tablePath(const testsupport::ProgramFolder& folder) {
    return (folder / kLargest).string();
}

void BM_LoadTable(benchmark::State& state) {
    testsupport::ProgramFolder folder;
    folder.copyShipped(kLargest);
    folder.copyShipped("TevraINV.ini");
    const std::string path = tablePath(folder);
    auto set = std::make_unique<SPrdPara_Data>();
    for (auto _ : state) {
        if (srvPrd_ParaIni_XRd(3, 0, set.get(), 1, path.c_str(), 0) != 0) {
            state.SkipWithError("the table does not load");
            break;
        }
        benchmark::DoNotOptimize(set->nFuncCount);
    }
    state.counters["codes"] = set->nFuncCount;
}
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMicrosecond);

void BM_SplitLines(benchmark::State& state) {
    testsupport::ProgramFolder folder;
    folder.copyShipped(kLargest);
    const std::string path = tablePath(folder);
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto bytes = plat::readFileBytes(path);
        plat::LineReader reader(*bytes);
        lines = 0;
        while (auto line = reader.next()) {
            benchmark::DoNotOptimize(line->data());
            ++lines;
        }
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMicrosecond);

// Writing every byte of the set's 1,500 records once, as the load must (it fills the records it reads and
// clears all the others): the part of the load that no parsing can make cheaper.
void BM_ClearRecords(benchmark::State& state) {
    auto set = std::make_unique<SPrdPara_Data>();
    for (auto _ : state) {
        std::memset(static_cast<void*>(set->stFunc), 0, sizeof set->stFunc);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(sizeof set->stFunc);
}
BENCHMARK(BM_ClearRecords)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
