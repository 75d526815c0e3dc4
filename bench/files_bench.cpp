// Writing and reading a parameter file of the largest shipped table (K4500, 742 codes), beside the
// plain work on the same bytes: one atomic write of the file's bytes, and reading them and splitting
// them into lines. Reading a parameter file loads its table first, so the table load alone is measured
// too, and the plain read of the table's and the file's bytes beside it.
#include "kestrom/files.h"
#include "kestrom/table.h"
#include "platform/atomicfile.h"
#include "platform/lineio.h"
#include "testsupport/tempfolder.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

class Folder {
public:
    Folder() {
        folder_.copyShipped("K4500.fpb");
        folder_.copyShipped("resENG.DLL");
        folder_.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
        set_ = std::make_unique<SPrdPara_Data>();
        table_ = (folder_ / "K4500.fpb").string();
        fpc_ = (folder_ / "FULL.FPC").string();
        ok_ = srvPrd_ParaIni_XRd(3, 3, set_.get(), 1, table_.c_str(), 0) == 0 &&
              srvPrd_Para_Wt(fpc_.c_str(), set_.get(), 0, 0) == 0;
    }

    [[nodiscard]] bool ok() const noexcept { return ok_; }
    [[nodiscard]] SPrdPara_Data& set() noexcept { return *set_; }
    [[nodiscard]] const std::string& table() const noexcept { return table_; }
    [[nodiscard]] const std::string& fpc() const noexcept { return fpc_; }
    [[nodiscard]] std::string path(const char* name) const { return (folder_ / name).string(); }

private:
    testsupport::ProgramFolder folder_;
    std::unique_ptr<SPrdPara_Data> set_;
    std::string table_;
    std::string fpc_;
    bool ok_ = false;
};

void BM_WriteParameterFile(benchmark::State& state) {
    Folder f;
    const std::string target = f.path("OUT.FPC");
    for (auto _ : state) {
        f.set().nProgressDone = 0;
        if (srvPrd_Para_Wt(target.c_str(), &f.set(), 0, 0) != 0) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_WriteParameterFile)->Unit(benchmark::kMicrosecond);

void BM_WriteSameBytesAtomically(benchmark::State& state) {
    Folder f;
    const auto bytes = plat::readFileBytes(f.fpc()).value_or(std::string());
    const std::string target = f.path("OUT.FPC");
    for (auto _ : state) {
        if (!plat::writeFileAtomic(target, bytes)) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_WriteSameBytesAtomically)->Unit(benchmark::kMicrosecond);

void BM_ReadParameterFile(benchmark::State& state) {
    Folder f;
    auto set = std::make_unique<SPrdPara_Data>();
    for (auto _ : state) {
        if (srvPrd_Para_Rd(f.fpc().c_str(), 0, set.get(), 0) != 0) {
            state.SkipWithError("read failed");
            break;
        }
    }
}
BENCHMARK(BM_ReadParameterFile)->Unit(benchmark::kMicrosecond);

void BM_LoadTableOnly(benchmark::State& state) {
    Folder f;
    auto set = std::make_unique<SPrdPara_Data>();
    for (auto _ : state) {
        if (srvPrd_ParaIni_XRd(3, 3, set.get(), 1, f.table().c_str(), 0) != 0) {
            state.SkipWithError("load failed");
            break;
        }
    }
}
BENCHMARK(BM_LoadTableOnly)->Unit(benchmark::kMicrosecond);

// The bytes that reading a parameter file reads (its table and the file), split into lines.
void BM_SplitTableAndFileLines(benchmark::State& state) {
    Folder f;
    for (auto _ : state) {
        const auto table = plat::readFileBytes(f.table());
        const auto fpc = plat::readFileBytes(f.fpc());
        if (!table || !fpc) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(plat::splitLines(*table).size() + plat::splitLines(*fpc).size());
    }
}
BENCHMARK(BM_SplitTableAndFileLines)->Unit(benchmark::kMicrosecond);

// The parameter file's bytes alone, split into lines.
void BM_SplitFileLines(benchmark::State& state) {
    Folder f;
    for (auto _ : state) {
        const auto fpc = plat::readFileBytes(f.fpc());
        if (!fpc) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(plat::splitLines(*fpc).size());
    }
}
BENCHMARK(BM_SplitFileLines)->Unit(benchmark::kMicrosecond);

} // namespace
