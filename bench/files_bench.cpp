// Writing and reading a parameter file of the largest shipped table (K4500, 742 codes), each against the
// bare work on the same bytes in the same run: the write against one atomic write of the file's bytes,
// the read against its floor (clearing the set's records and reading and splitting into lines the bytes
// the read reads: its table and the file). Reading a parameter file loads its table first, so the table
// load alone is measured too, and the line split of the file's bytes alone.
#include "goal.h"
#include "kestrom/files.h"
#include "kestrom/table.h"
#include "platform/atomicfile.h"
#include "platform/lineio.h"
#include "setfloor.h"
#include "testsupport/tempfolder.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr double kWriteGoal = 3.0;
constexpr double kReadGoal = 1.5;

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
    const auto bytes = plat::readFileBytes(f.fpc()).value_or(std::string());
    const std::string target = f.path("OUT.FPC");
    const std::string bare = f.path("BARE.FPC");
    benchgoal::RatioTimer timer(state);
    for (auto _ : state) {
        f.set().nProgressDone = 0;
        if (timer.figure([&] { return srvPrd_Para_Wt(target.c_str(), &f.set(), 0, 0); }) != 0 ||
            !timer.baseline([&] { return plat::writeFileAtomic(bare, bytes); })) {
            state.SkipWithError("write failed");
            break;
        }
    }
    timer.report(kWriteGoal);
}
BENCHMARK(BM_WriteParameterFile)->Unit(benchmark::kMicrosecond);

void BM_ReadParameterFile(benchmark::State& state) {
    Folder f;
    auto set = std::make_unique<SPrdPara_Data>();
    benchgoal::RatioTimer timer(state);
    for (auto _ : state) {
        if (timer.figure([&] { return srvPrd_Para_Rd(f.fpc().c_str(), 0, set.get(), 0); }) != 0 ||
            !timer.baseline([&] {
                benchgoal::clearRecords(*set);
                return benchgoal::splitLines({f.table(), f.fpc()}).has_value();
            })) {
            state.SkipWithError("read failed");
            break;
        }
    }
    timer.report(kReadGoal);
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

// The parameter file's bytes alone, split into lines.
void BM_SplitFileLines(benchmark::State& state) {
    Folder f;
    for (auto _ : state) {
        if (!benchgoal::splitLines({f.fpc()})) {
            state.SkipWithError("read failed");
            break;
        }
    }
}
BENCHMARK(BM_SplitFileLines)->Unit(benchmark::kMicrosecond);

} // namespace
