// The port-lock stubs, the port status and the debug marker check.
#include "fixedfiles.h"
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "kestrom/services.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kDebugMarkerFileId = 1001; // VANTREX.ONC

} // namespace

KESTROM_API short srvPrd_ComPortLock(void) {
    return SRVPRD_OK;
}

// Leaves the lock value as the caller set it. PortLock starts from -1 and takes that as "nothing
// to release", so its destructor skips the unlock.
KESTROM_API short srvPrd_ComPortLock_vantrex(int* /*lock*/) {
    return SRVPRD_OK;
}

KESTROM_API short srvPrd_ComPortUnlock(void) {
    return SRVPRD_OK;
}

KESTROM_API short srvPrd_ComPortUnlock_vantrex(int /*lock*/) {
    return SRVPRD_OK;
}

KESTROM_API short srvPrd_Status_Rd(int /*unused*/, unsigned char* status2, int* flag) {
    if (status2 != nullptr) {
        *status2 = 0;
    }
    if (flag != nullptr) {
        *flag = 0;
    }
    // Takes the lock and gives it back at once, only to learn whether another holder has it.
    // Results other than SRVPRD_ERR_LOCKED count as a free port.
    int lock = -1;
    const short r = srvPrd_ComPortLock_vantrex(&lock);
    if (lock != -1) {
        (void)srvPrd_ComPortUnlock_vantrex(lock);
    }
    return r == SRVPRD_ERR_LOCKED ? SRVPRD_ERR_LOCKED : SRVPRD_OK;
}

KESTROM_API short srvPrd_Onc_Chk(void) {
    const auto path = kestrom::fixedFilePath(kDebugMarkerFileId, SRVPRD_PATH_SIZE - 1);
    if (!path) {
        return 0;
    }
    // Opened for reading and writing, so a marker that is present but not writable gives 0 as
    // well. Without O_CREAT the check never creates the file.
    const int fd = ::open(path->c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    ::close(fd);
    return 1;
}
