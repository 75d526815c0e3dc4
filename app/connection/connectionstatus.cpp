/*
 * Keeps one replaceable callback for the whole program and calls it on request.
 */
#include "connection/connectionstatus.h"

#include <utility>

namespace drovane {

namespace {

ConnectionStatusRefresher& installedRefresher() {
    static ConnectionStatusRefresher refresher;
    return refresher;
}

} // namespace

ConnectionStatusRefresher setConnectionStatusRefresher(ConnectionStatusRefresher refresher) {
    return std::exchange(installedRefresher(), std::move(refresher));
}

void RefreshConnectionStatus() {
    // Calling a copy lets the refresher replace or remove itself while it runs.
    const ConnectionStatusRefresher refresher = installedRefresher();
    if (refresher) {
        refresher();
    }
}

} // namespace drovane
