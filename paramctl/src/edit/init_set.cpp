#include "edit/speed_rescale.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "query/func_lookup.h"

#include <optional>

KESTROM_API short srvPrd_Para_ChangeInitSet(SPrdPara_Data* set, int initSet, int keepValues, int) {
    if (set == nullptr || initSet < 0 || initSet > 5) {
        return SRVPRD_ERR_GENERAL;
    }
    // The new set may change C21, P01, n03 and L31 as well: the speed codes are brought from the scaling
    // they are in now to the new one once, after every code took its new values, so that none is
    // rescaled on top of its reset.
    const auto speedScaling = set->nModelKind == 4 ? kestrom::edit::speedInfluencesOf(*set) : std::nullopt;
    set->nInitSet = initSet;
    const int count = kestrom::funcCount(*set);
    for (int i = 0; i < count; ++i) {
        SPrdFnc_Data& rec = set->stFunc[i];
        rec.dDefault = rec.dInitValue[initSet];
        if (keepValues == 0) {
            rec.dValue = rec.dDefault;
            rec.dPrevValue = rec.dDefault;
            rec.dRefValue = rec.dDefault;
            rec.bChanged = 0;
        }
    }
    if (speedScaling) {
        kestrom::edit::applyInitSetScaling(*set, *speedScaling, initSet, keepValues != 0);
    }
    if (keepValues == 0) {
        // n03 and u98 may have taken new values: the codes whose resolution they decide follow them.
        for (const char* name : {"n03", "u98"}) {
            if (const int index = kestrom::findFunc(*set, name); index > 0) {
                srvPrd_Fnc_Dsp_XChg(set, index);
            }
        }
    }
    return 0;
}
