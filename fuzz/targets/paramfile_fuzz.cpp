// Parameter files (.FPC, .SYP, .SCP, .PLD) with the file check: a read that succeeds gives a set whose
// texts end inside their fields and that writes a file which reads back as it was written; a read that
// fails has taken nothing of the file: the set is as the table alone makes it, or untouched when even the
// table could not be loaded. The program's look for code lines the read did not take names a code of the set.
#include "fuzz/harness.h"
#include "fuzz/paramsets.h"
#include "kestrom/files.h"
#include "kestrom/paramset.h"
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "kestrom/table.h"
#include "params/document/prmfilelines.h"
#include "platform/text.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr std::array kShippedTables = {"K4100.fpb", "K4200.fpb", "K4300.fpb", "K4400.fpb",
                                       "K4500.fpb", "K6100.fpb", "K6300.fpb"};

void prepare(const testsupport::ProgramFolder& folder) {
    folder.copyShipped("resENG.DLL");
    folder.copyShipped("FP_GROUP.INI");
    for (const char* table : kShippedTables) {
        folder.copyShipped(table);
    }
    folder.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
    fuzz::prepareSmallTable();
}

// What a failed read may leave: the set as the file's table alone loads it, or the set as it was.
void checkNothingTaken(const std::string& path, short result, const fuzz::ListedSet& set) {
    int kind = -1;
    int modelKind = 0;
    char tablePath[SRVPRD_PATH_SIZE];
    const short checked = srvPrd_File_Chk(path.c_str(), &kind, &modelKind, nullptr, tablePath);
    static fuzz::ListedSet expected;
    expected.clear();
    if (checked == 0) {
        plat::copyBounded((*expected).szLoadTablePath, tablePath);
        if (srvPrd_Para_Rd(nullptr, modelKind, expected.get(), 1) != 0) {
            expected.clear();
        }
    } else {
        fuzz::check(result == checked, "a file the check refuses fails the read with the check's result");
    }
    fuzz::check(fuzz::sameContent(*expected, *set), "a failed read takes nothing of the file");
}

void run(std::string_view input) {
    const std::string path = fuzz::folder().write("FUZZ.FPC", input).string();
    static fuzz::ListedSet set;
    set.clear();
    const short result = srvPrd_Para_Rd(path.c_str(), 0, set.get(), 0);
    fuzz::checkTexts(*set);
    if (result != 0) {
        checkNothingTaken(path, result, set);
        return;
    }
    const int count = kestrom::funcCount(*set);
    const auto gap = drovane::codeLineGap(input, count, kestrom::progressDone(*set).load());
    fuzz::check(!gap || (gap->first >= 1 && gap->first <= count), "a gap names a code of the set");
    fuzz::checkWrittenFileReadsBack(*set);
}

// A file of each shipped table and of the small one, with a comment and the shipped group list.
void writeSeeds(const std::filesystem::path& seeds) {
    fuzz::ListedSet set;
    std::vector<std::string> tables(kShippedTables.begin(), kShippedTables.end());
    tables.emplace_back(fuzz::kSmallTable);
    for (const std::string& table : tables) {
        set.clear();
        const std::string path = (fuzz::folder() / table).string();
        fuzz::check(srvPrd_ParaIni_XRd(0, 0, set.get(), 1, path.c_str(), 0) == 0, "a seed's table loads");
        fuzz::check(srvPrd_Para_FileCmt_Wt(set.get(), "Written for the fuzz seeds\r\nsecond line") == 0,
                    "a seed's comment is taken");
        const std::string file = (seeds / (table.substr(0, table.find('.')) + ".FPC")).string();
        fuzz::check(srvPrd_Para_Wt(file.c_str(), set.get(), 0, 0) == 0, "a seed is written");
    }
}

} // namespace

const fuzz::Target fuzz::kTarget{prepare, run, writeSeeds};
