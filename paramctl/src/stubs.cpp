// Exported functions that have no work to do in this library.
#include "kestrom/result.h"
#include "kestrom/services.h"

#include <cstring>

KESTROM_API short srvPrd_SysCondition_Rd(int /*unused*/, char out[10][40]) {
    // No transfer reads the inverter's system-condition record, so there is nothing to show.
    if (out != nullptr) {
        std::memset(out, 0, 10 * 40);
    }
    return SRVPRD_ERR_GENERAL;
}

KESTROM_API short srvPrd_ItiDatRunStatus_Rd(void) {
    return SRVPRD_OK;
}

KESTROM_API short srvPrd_Mon_fprintf(void) {
    return SRVPRD_OK;
}
