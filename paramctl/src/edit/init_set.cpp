#include "kestrom/edit.h"
#include "kestrom/result.h"

KESTROM_API short srvPrd_Para_ChangeInitSet(SPrdPara_Data* set, int initSet, int keepValues, int) {
    if (set == nullptr || initSet < 0 || initSet > 5) {
        return SRVPRD_ERR_GENERAL;
    }
    set->nInitSet = initSet;
    const int count = kestrom::funcCount(*set);
    for (int i = 0; i < count; ++i) {
        SPrdFnc_Data& rec = set->stFunc[i];
        rec.dDefault = rec.dInitValue[initSet];
        if (keepValues == 0) {
            const double old = rec.dValue;
            rec.dValue = rec.dDefault;
            rec.dPrevValue = rec.dDefault;
            rec.dRefValue = rec.dDefault;
            rec.bChanged = 0;
            if (set->nModelKind == 4) {
                srvPrd_Func_Disp_RangeChg(set, i + 1, old);
            }
        }
    }
    return 0;
}
