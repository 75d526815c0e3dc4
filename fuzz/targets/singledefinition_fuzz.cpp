// The single-definition file FNC_HN2.CSV: any text gives a code whose texts end inside their fields, whose
// default is not below its lower limit, and that is reported found only when it has the name asked for.
#include "fuzz/harness.h"
#include "fuzz/paramsets.h"
#include "kestrom/table.h"

#include <cstring>

namespace {

constexpr int kModelKind = 5;

void run(std::string_view input) {
    (void)fuzz::folder().write("FNC_HN2.CSV", input);
    // Both languages: a Chinese load cuts its help shorter.
    (void)fuzz::folder().write("TevraINV.ini", input.size() % 2 == 0 ? "[Language]\r\nLanguage=ENG\r\n"
                                                                     : "[Language]\r\nLanguage=CHS\r\n");
    for (const char* name : {"r35", "?"}) {
        SPrdFnc_Data record{};
        int found = -1;
        fuzz::check(srvPrd_1Fnc_Ini_Rd(kModelKind, name, &record, &found) == 0, "the file is read");
        fuzz::checkCodeTexts(record);
        fuzz::check(found == 0 || (found == 1 && std::strcmp(record.szName, name) == 0),
                    "a code is found only by its name");
        fuzz::check(!(record.dDefault < record.dMin), "the default is not below the lower limit");
    }
}

} // namespace

const fuzz::Target fuzz::kTarget{nullptr, run, nullptr};
