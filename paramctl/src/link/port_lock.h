// The port lock around a transfer, released on every path. The lock functions are stubs (the link
// library serialises the frames of one device itself), so it is never held; the transfers still go
// through it so that a real lock can take its place.
#pragma once

#include "kestrom/link.h"
#include "kestrom/result.h"

namespace kestrom::link {

class PortLock {
public:
    PortLock() : result_(srvPrd_ComPortLock_vantrex(&lock_)) {}
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;
    ~PortLock() {
        if (lock_ != -1) {
            (void)srvPrd_ComPortUnlock_vantrex(lock_);
        }
    }

    // True when another holder has the port: the transfer returns SRVPRD_ERR_LOCKED at once.
    [[nodiscard]] bool heldElsewhere() const noexcept { return result_ == SRVPRD_ERR_LOCKED; }

private:
    int lock_ = -1;
    short result_;
};

} // namespace kestrom::link
