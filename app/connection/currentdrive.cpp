/*
 * Reads the selected row number and maps a failed read to -1.
 */
#include "connection/currentdrive.h"

#include "kestrom/connectedset.h"

namespace drovane {

short ReadSelectedConnectionNo() {
    short row = 0;
    return srvPrd_Amp_Rd(&row) == 0 ? row : short{-1};
}

} // namespace drovane
