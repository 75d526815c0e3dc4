// The capacity table files (CAPA_STD.CSV, CAPA_FP.CSV): any text gives voltage and capacity lists that end
// inside their buffers, and a change of voltage class or capacity that fails changes nothing.
#include "fuzz/harness.h"
#include "fuzz/paramsets.h"
#include "kestrom/edit.h"
#include "kestrom/table.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kModelKind = 3; // reads CapaFile0 of TevraINV.ini
// Every call reads the file anew: a few classes and capacities keep an input quick.
constexpr int kClassesRead = 3;
constexpr int kCapacities[] = {1, 60};

// The set the changes start from, loaded once; every input works on a copy.
std::unique_ptr<SPrdPara_Data> loaded;

void prepare(const testsupport::ProgramFolder& folder) {
    folder.copyShipped("TevraINV.ini");
    folder.copyShipped("K4500.fpb");
    loaded = std::make_unique<SPrdPara_Data>();
    const std::string table = (folder / "K4500.fpb").string();
    fuzz::check(srvPrd_ParaIni_XRd(kModelKind, kModelKind, loaded.get(), 1, table.c_str(), 0) == 0,
                "the table loads");
}

// What a change of voltage class or capacity may change: the limits, defaults and values of the codes.
std::uint64_t changeableValues(const SPrdPara_Data& set) noexcept {
    std::uint64_t hash = 14695981039346656037ULL;
    for (int i = 0; i < set.nFuncCount; ++i) {
        const SPrdFnc_Data& r = set.stFunc[i];
        for (const double v : {r.dMin, r.dMax, r.dDefault, r.dValue, r.dPrevValue, r.dRefValue}) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ULL;
        }
    }
    return hash;
}

void run(std::string_view input) {
    (void)fuzz::folder().write("CAPA_STD.CSV", input);
    static std::unique_ptr<SPrdPara_Data> set = std::make_unique<SPrdPara_Data>(*loaded);
    char list[SRVPRD_VOLT_LIST_SIZE];
    int classes = -1;
    fuzz::check(srvPrd_Para_getVoltStringList(set.get(), &classes, list) == 0,
                "the voltage classes are read");
    fuzz::check(fuzz::endsInside(list) && classes >= 0, "the voltage list ends inside its buffer");
    for (int c = 0; c <= classes && c < kClassesRead; ++c) {
        char capacities[SRVPRD_CAPACITY_LIST_SIZE];
        const short r = srvPrd_Para_getCapacityStringList(set.get(), c, capacities);
        fuzz::check((r == 0 || r == -1) && fuzz::endsInside(capacities),
                    "a capacity list ends inside its buffer");
    }
    bool changed = false;
    for (int c = 0; c < classes && c < kClassesRead; ++c) {
        for (const int capacity : kCapacities) {
            const std::uint64_t before = changeableValues(*set);
            const short r = srvPrd_Para_ChangeVoltCapa(set.get(), c % 2, c, capacity, 0);
            fuzz::check(r == 0 || changeableValues(*set) == before, "a change that fails changes nothing");
            changed = changed || r == 0;
        }
    }
    if (changed) {
        std::memcpy(static_cast<void*>(set->stFunc), loaded->stFunc,
                    sizeof(SPrdFnc_Data) * static_cast<std::size_t>(loaded->nFuncCount));
    }
}

} // namespace

const fuzz::Target fuzz::kTarget{prepare, run, nullptr};
