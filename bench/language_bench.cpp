// How long it takes to open a language library and find a text in it, as Kestrom does around every
// result text: the library alone for several sizes, and the whole srvPrd_ErrString_Get call (settings
// read, library open, lookup, close) with the shipped library and with one of several thousand texts.
#include "kestrom/services.h"
#include "platform/resourcelibrary.h"
#include "platform/resourcelibrarybuilder.h"
#include "testsupport/tempfolder.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kFirstId = 10000;

// A library of count texts of some 40 to 80 bytes, ids from kFirstId on with gaps.
std::string libraryOf(std::size_t count) {
    plat::ResourceLibraryBuilder b;
    for (std::size_t i = 0; i < count; ++i) {
        const auto id = static_cast<std::uint32_t>(kFirstId + i * 3);
        std::string text = "Text number " + std::to_string(id) + " of the benchmark library";
        text.append(i % 40, 'x');
        static_cast<void>(b.addString(id, text));
    }
    return b.build();
}

std::vector<std::uint32_t> randomIds(std::size_t count) {
    std::mt19937 rng(42);
    std::uniform_int_distribution<std::size_t> pick(0, count - 1);
    std::vector<std::uint32_t> ids(1024);
    for (auto& id : ids) {
        id = static_cast<std::uint32_t>(kFirstId + pick(rng) * 3);
    }
    return ids;
}

void BM_OpenFindClose(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    testsupport::TempFolder dir;
    const auto path = dir.write("resENG.DLL", libraryOf(count));
    const auto ids = randomIds(count);
    std::size_t i = 0;
    for (auto _ : state) {
        plat::ResourceLibrary lib;
        if (!lib.open(path)) {
            state.SkipWithError("library does not open");
            break;
        }
        benchmark::DoNotOptimize(lib.string(ids[i++ % ids.size()]));
    }
}
BENCHMARK(BM_OpenFindClose)->Arg(100)->Arg(5000)->Arg(20000);

void BM_FindInOpenLibrary(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    testsupport::TempFolder dir;
    plat::ResourceLibrary lib;
    if (!lib.open(dir.write("resENG.DLL", libraryOf(count)))) {
        state.SkipWithError("library does not open");
        return;
    }
    const auto ids = randomIds(count);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lib.string(ids[i++ % ids.size()]));
    }
}
BENCHMARK(BM_FindInOpenLibrary)->Arg(5000);

void runErrString(benchmark::State& state, int code) {
    char buf[400];
    for (auto _ : state) {
        benchmark::DoNotOptimize(srvPrd_ErrString_Get(code, sizeof buf, buf));
        benchmark::ClobberMemory();
    }
}

void BM_ErrStringShippedLibrary(benchmark::State& state) {
    testsupport::ProgramFolder folder;
    folder.copyShipped("resENG.DLL");
    folder.copyShipped("TevraINV.ini");
    runErrString(state, -14);
}
BENCHMARK(BM_ErrStringShippedLibrary);

void BM_ErrStringLargeLibrary(benchmark::State& state) {
    testsupport::ProgramFolder folder;
    plat::ResourceLibraryBuilder b;
    static_cast<void>(b.addString(23014, "The link to the inverter cannot be opened."));
    for (std::uint32_t id = 0; id < 5000; ++id) {
        static_cast<void>(b.addString(30000 + id, "Filler text " + std::to_string(id)));
    }
    folder.write("resENG.DLL", b.build());
    folder.copyShipped("TevraINV.ini");
    runErrString(state, -14);
}
BENCHMARK(BM_ErrStringLargeLibrary);

} // namespace
