#include "connection/connectionpoller.h"

#include "connection/connectioncheck.h"

namespace drovane {

ConnectionPoller::ConnectionPoller(const COncConnectionCheckManager& checks) : checks_(checks) {}

ConnectionPoller::~ConnectionPoller() {
    // The jobs emit this object's signal and use its members.
    stop();
}

bool ConnectionPoller::pollFrom(int startRow) {
    return post([this, startRow](std::stop_token stop) { emit polled(pollNextConnection(startRow, stop)); });
}

PollResult ConnectionPoller::pollNextConnection(int startRow, const std::stop_token& stop) {
    PollResult result;
    result.scan = scanConnectionFile(startRow);
    if (result.scan.found >= 0) {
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
