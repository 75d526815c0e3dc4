// ConnectionPoller: the main frame's connection polling, on a worker of its own. A poll scans the
// connection file from a row on and probes the drive of the row it finds; its result comes back as one
// polled() signal per poll. The frame starts a poll at each tick of its one-shot poll timer and arms the
// timer again when the result has been applied, so polls never pile up behind a slow probe.
//
// Probes run only while the frame allows them. Holding them (polling paused around parameter writes, the
// frame closing) waits for a probe in flight; from then on a poll still scans and reports its row, but
// unprobed, until probes are allowed again.
#pragma once

#include "connection/connectionpoll.h"
#include "platform/qt/worker.h"

#include <atomic>
#include <mutex>
#include <stop_token>

class COncConnectionCheckManager;

namespace drovane {

class ConnectionPoller : public platqt::Worker {
    Q_OBJECT

public:
    // checks probes the drives; it outlives the poller.
    explicit ConnectionPoller(const COncConnectionCheckManager& checks);
    ~ConnectionPoller() override;

    // Queues a poll that starts at row index startRow. False when the poller takes no more polls (it has
    // been stopped, or its thread cannot be started): no result comes then.
    bool pollFrom(int startRow);

    // Allowed: later probes may run. Held: no probe runs from the return on; waits for a probe in flight.
    void allowProbes(bool allowed);
    // Waits until a probe in flight, if any, has ended.
    void waitForProbe();

signals:
    // The result of one poll; emitted on the worker's thread.
    void polled(const drovane::PollResult& result);

private:
    // One poll, on the worker's thread.
    [[nodiscard]] PollResult pollNextConnection(int startRow, const std::stop_token& stop);

    const COncConnectionCheckManager& checks_;
    std::mutex probeLock_; // held around each probe, so that a hold can wait for it
    std::atomic<bool> probesAllowed_{false};
};

} // namespace drovane
