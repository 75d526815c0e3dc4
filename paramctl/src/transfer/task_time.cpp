// The task-time monitor: no inverter of this system keeps the task-time statistics it would read.
#include "kestrom/result.h"
#include "kestrom/transfer.h"

KESTROM_API short srvPrd_Task_Time_Ctl_init(int /*row*/) {
    return SRVPRD_ERR_GENERAL;
}

KESTROM_API short srvPrd_Task_Time_Ctl_Onc(int /*handle*/, char* out) {
    if (out != nullptr) {
        out[0] = '\0';
    }
    return SRVPRD_ERR_GENERAL;
}

KESTROM_API short srvPrd_Task_Time_Ctl_Clr(void) {
    return SRVPRD_ERR_GENERAL;
}

KESTROM_API short srvPrd_Task_Time_Ctl_End(int /*handle*/) {
    return SRVPRD_ERR_GENERAL;
}
