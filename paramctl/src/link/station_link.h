// One transfer on a link of its own: the link is opened to the station, handed to the transfer and
// closed on every path.
#pragma once

#include "kestrom/result.h"
#include "link/link_guard.h"
#include "link/port_lock.h"

namespace kestrom::link {

// transfer(link)'s result, or SRVPRD_ERR_LINK_OPEN when the link does not open.
template <typename Transfer>
short onStationLink(int station, Transfer&& transfer) {
    const LinkGuard link(station);
    if (!link.isOpen()) {
        return SRVPRD_ERR_LINK_OPEN;
    }
    return transfer(link);
}

// The same under the port lock: SRVPRD_ERR_LOCKED at once while another holder has the port.
template <typename Transfer>
short onLockedStationLink(int station, Transfer&& transfer) {
    const PortLock lock;
    if (lock.heldElsewhere()) {
        return SRVPRD_ERR_LOCKED;
    }
    return onStationLink(station, transfer);
}

} // namespace kestrom::link
