/*
 * Runs each poll as a job on the worker: the file is scanned first, without the lock, and the row
 * found is then probed under probeLock_. A hold clears the flag and then takes the same lock, so
 * it returns only when a running probe has ended.
 */
#include "connection/connectionpoller.h"

#include "connection/connectioncheck.h"

#include <utility>

namespace drovane {

ConnectionPoller::ConnectionPoller(QObject* receiver, const COncConnectionCheckManager& checks)
    : platqt::Worker(receiver), checks_(checks) {}

ConnectionPoller::~ConnectionPoller() {
    // The jobs use this object's members.
    stop();
}

bool ConnectionPoller::pollFrom(int startRow, Apply apply) {
    return run([this, startRow](std::stop_token stop) { return pollNextConnection(startRow, stop); },
               std::move(apply));
}

PollResult ConnectionPoller::pollNextConnection(int startRow, const std::stop_token& stop) {
    PollResult result;
    result.scan = scanConnectionFile(startRow);
    if (result.scan.found >= 0) {
        // The flag is tested inside the lock. Tested before it, a hold could come in between and
        // return with this probe still to start.
        const std::lock_guard lock(probeLock_);
        // A hold that came after the poll started keeps it from probing.
        if (probesAllowed_ && !stop.stop_requested()) {
            result.probed = true;
            result.probeResult = checks_.Check(result.scan.station, &result.status);
        }
    }
    return result;
}

void ConnectionPoller::allowProbes(bool allowed) {
    probesAllowed_ = allowed;
    if (!allowed) {
        waitForProbe();
    }
}

void ConnectionPoller::waitForProbe() {
    const std::lock_guard lock(probeLock_);
}

} // namespace drovane
