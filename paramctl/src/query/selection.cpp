/*
 * Marks the records of a set as selected: the leading fixed ones unconditionally, the rest by one
 * group option for each run of names with the same first letter.
 */
#include "kestrom/query.h"
#include "kestrom/result.h"

KESTROM_API short srvPrd_Para_setMaruMflg(SPrdPara_Data* set) {
    if (set == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    const int count = kestrom::funcCount(*set);
    // Both counts come from the set and are limited here, as they bound the array accesses below.
    const int fixed = set->nFixedSel < 0 ? 0 : (set->nFixedSel > count ? count : set->nFixedSel);
    const int options = set->nGroupCount < 0 ? 0
                                             : (set->nGroupCount > SRVPRD_GROUP_OPTIONS ? SRVPRD_GROUP_OPTIONS
                                                                                        : set->nGroupCount);
    for (int i = 0; i < fixed; ++i) {
        set->stFunc[i].bSelected = 1;
    }
    int option = fixed > 0 ? 0 : -1; // the first run takes the entry after this one
    char letter = '\0';
    for (int i = fixed; i < count; ++i) {
        SPrdFnc_Data& rec = set->stFunc[i];
        // With 2 fixed records followed by A1, A2, B1, the A run takes option 1 and the B run
        // option 2; with none fixed they take 0 and 1. A letter that returns later starts a new
        // run.
        if (i == fixed || rec.szName[0] != letter) {
            letter = rec.szName[0];
            ++option;
        }
        if (option >= options) {
            break; // no option for this run: the rest keep their marks
        }
        rec.bSelected = set->nGroupOption[option] != 0 ? 1 : 0;
    }
    return 0;
}
