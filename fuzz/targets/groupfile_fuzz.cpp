// The group file FP_GROUP.INI, read by every table load into the set's group list: any text gives a list
// that ends with its end mark inside the list, names that end inside their fields, and a parameter file
// whose group section reads back as it was written.
#include "fuzz/harness.h"
#include "fuzz/paramsets.h"
#include "kestrom/table.h"

#include <string>

namespace {

void prepare(const testsupport::ProgramFolder& folder) {
    folder.copyShipped("resENG.DLL");
    folder.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
    fuzz::prepareSmallTable();
}

void run(std::string_view input) {
    (void)fuzz::folder().write("FP_GROUP.INI", input);
    static fuzz::ListedSet set;
    set.clear();
    const std::string table = (fuzz::folder() / fuzz::kSmallTable).string();
    fuzz::check(srvPrd_ParaIni_XRd(3, 3, set.get(), 1, table.c_str(), 0) == 0, "a group file is read");
    fuzz::check(fuzz::hasGroupEndMark(*set), "the group list ends with its end mark");
    fuzz::checkTexts(*set);
    fuzz::checkWrittenFileReadsBack(*set);
}

void writeSeeds(const std::filesystem::path& seeds) {
    std::string list = "[FP_GROUP]\r\nFirst,Index,List name\r\n";
    for (int i = 1; i <= 12; ++i) {
        list += std::to_string(i % 3) + "," + std::to_string(i) + ",List " + std::to_string(i / 4) + "\r\n";
    }
    fuzz::saveSeed(seeds, "lists.INI", list + "[GRP_END]\r\n");
}

} // namespace

const fuzz::Target fuzz::kTarget{prepare, run, writeSeeds};
