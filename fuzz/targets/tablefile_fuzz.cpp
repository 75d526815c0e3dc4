// Function-code table files (<series>.fpb): any text loads into a set whose texts end inside their fields,
// and the set written as a parameter file reads back as it was written.
#include "fuzz/harness.h"
#include "fuzz/paramsets.h"
#include "kestrom/table.h"

namespace {

constexpr int kModelKind = 3;

void prepare(const testsupport::ProgramFolder& folder) {
    folder.copyShipped("resENG.DLL");
    folder.copyShipped("FP_GROUP.INI");
    folder.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
    fuzz::prepareSmallTable();
}

void run(std::string_view input) {
    const std::string path = fuzz::folder().write("FUZZ.fpb", input).string();
    static fuzz::ListedSet set;
    set.clear();
    fuzz::check(srvPrd_ParaIni_XRd(kModelKind, kModelKind, set.get(), 1, path.c_str(), 0) == 0,
                "a table file that can be read loads");
    fuzz::checkTexts(*set);
    const SPrdPara_Data& loaded = *set;
    for (int i = 0; i < loaded.nFuncCount; ++i) {
        const SPrdFnc_Data& rec = loaded.stFunc[i];
        fuzz::check(rec.bListed == 1, "every code loaded is listed");
        fuzz::check(rec.szTitle[0] != '\0' || (rec.wDispFlags == 0 && rec.bVisible == 0),
                    "a code without a title is not in use");
    }
    fuzz::check(loaded.nInitSet >= 0 && loaded.nInitSet <= 5, "the initial-value set is one of six");
    fuzz::checkWrittenFileReadsBack(*set);
}

void writeSeeds(const std::filesystem::path& seeds) {
    fuzz::saveSeed(seeds, "small.fpb", fuzz::folder().read(fuzz::kSmallTable));
}

} // namespace

const fuzz::Target fuzz::kTarget{prepare, run, writeSeeds};
