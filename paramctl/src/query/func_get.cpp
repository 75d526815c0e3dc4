/*
 * Looks up a record by name and checks whether a record may be changed. A name that is not found
 * gives findFunc's -1.
 */
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "query/func_lookup.h"

KESTROM_API short srvPrd_Func_Get(const SPrdPara_Data* set, const char* name) {
    if (set == nullptr || name == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    return static_cast<short>(kestrom::findFunc(*set, name));
}

KESTROM_API short srvPrd_Fnc_Chk(const SPrdPara_Data* set, int index) {
    if (set == nullptr || !kestrom::isValidIndex(*set, index)) {
        return SRVPRD_ERR_GENERAL;
    }
    // The read-only mark counts only for model kinds 0 to 6; for others a valid index gives 0.
    const bool checked = set->nModelKind >= 0 && set->nModelKind <= 6;
    return (checked && kestrom::record(*set, index).bReadOnly != 0) ? SRVPRD_ERR_READ_ONLY : 0;
}
