// Opening a .WVF trace of eight channels (three analog and five digital: four sample columns and the
// status words) with 1,000,000 samples: the checks, the copy into the trace library's areas and the
// separation of the digital bits, against its floor measured by turns in the same run: a bare read of the
// file's bytes and one plain write pass over exactly the bytes the open fills (four columns, the status
// words and sixteen bit arrays), both into memory taken once, as the open's areas are.
#include "goal.h"
#include "platform/atomicfile.h"
#include "platform/lineio.h"
#include "sorvin/sorvin.h"
#include "testsupport/tempfolder.h"
#include "trace/files/tracefilestore.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr std::uint32_t kSamples = 1'000'000;
constexpr std::int32_t kAreaBytes = 4 * kSamples;
constexpr double kGoal = 1.5;
// What an open writes: four sample columns, the status words and two areas of eight bit arrays.
constexpr std::size_t kFilledBytes =
    kSamples * (kTraceAreaChannels * sizeof(std::int32_t) + sizeof(std::uint16_t) + 2 * kTraceBitChannels);

// The file, written once.
struct TraceFile {
    TraceFile() {
        std::vector<std::int32_t> column(kSamples);
        std::vector<std::uint16_t> status(kSamples);
        for (std::uint32_t i = 0; i < kSamples; ++i) {
            column[i] = static_cast<std::int32_t>((i * 2654435761U) >> 12) - 500'000;
            status[i] = static_cast<std::uint16_t>(i & 1);
        }
        drovane::WvfSavePlan plan;
        plan.stored.format = 1;
        plan.stored.kind = 1;
        plan.stored.samplePeriodMs = 1;
        plan.stored.settings.nAnalogCount = 3;
        plan.stored.settings.nDigitalCount = 5;
        plan.stored.sampleCount = kSamples;
        plan.count = kSamples;
        drovane::WvfSampleSource source;
        source.columns = {column.data(), column.data(), column.data(), column.data()};
        source.status = status.data();
        path = folder / "big.WVF";
        static_cast<void>(plat::writeFileAtomic(path, drovane::encodeWvfFile(plan, source)));
    }
    testsupport::TempFolder folder;
    std::filesystem::path path;
};

TraceFile& traceFile() {
    static TraceFile file;
    return file;
}

void BM_OpenWvf(benchmark::State& state) {
    const TraceFile& file = traceFile();
    drovane::TraceContext trace;
    // Taken once, as the trace library keeps the memory of its released areas for the next open of the
    // same size: a page the kernel must first map costs more than the write itself. A fresh buffer for
    // the read would also be cleared before the kernel fills it, a pass over the file's size that no
    // read needs.
    std::vector<std::uint8_t> filled(kFilledBytes);
    std::vector<std::byte> fileBytes(std::filesystem::file_size(file.path));
    benchgoal::RatioTimer timer(state);
    for (auto _ : state) {
        const auto load =
            timer.figure([&] { return drovane::loadTraceFile(trace, file.path, kAreaBytes, "%Y"); });
        if (load.result != drovane::TraceLoadResult::Loaded) {
            state.SkipWithError("the file did not load");
            break;
        }
        benchmark::DoNotOptimize(trace.areas.b.bits[4]);
        timer.baseline([&] {
            const auto got = plat::readFileInto(file.path, fileBytes);
            benchmark::DoNotOptimize(got);
            benchmark::DoNotOptimize(fileBytes.data());
            std::memset(filled.data(), 0x5A, filled.size());
            benchmark::DoNotOptimize(filled.data());
        });
    }
    DeleteIDTraceArea(1, 1);
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["open_ms"] = timer.typicalFigure().count() / iterations;
    state.counters["floor_ms"] = timer.typicalBaseline().count() / iterations;
    timer.report(kGoal);
}
BENCHMARK(BM_OpenWvf)->Unit(benchmark::kMillisecond);

} // namespace
