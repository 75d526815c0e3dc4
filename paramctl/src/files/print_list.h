// Builds the printable list of a parameter set.
#pragma once

#include "kestrom/paramset.h"
#include "kestrom/print.h"

namespace kestrom::files {

struct PrintOptions {
    int level1 = 0;        // user access level 1: list codes of access level 1
    int level2 = 0;        // user access level 2: list codes of access levels 1 and 2
    int compare = 0;       // 2: a comparison column; above 2: no group breaks
    bool brief = false;    // code number and values only
    bool fileForm = false; // the lines of a .CSV file, each ending with CR LF
};

// Fills every field of list but nReserved.
void buildPrintList(const SPrdPara_Data& set, SPrdPrint_Data& list, const PrintOptions& options);

} // namespace kestrom::files
