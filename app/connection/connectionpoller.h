// ConnectionPoller: the main frame's connection polling, on a worker of its own. A poll scans the
// connection file from a row on and probes the drive of the row it finds; its result is applied on the
// frame's thread as the worker applies every result (platqt::Worker::run). The frame starts a poll at each
// tick of its one-shot poll timer and arms the timer again when the result has been applied, so polls
// never pile up behind a slow probe.
//
// Probes run only while the frame allows them. Holding them (polling paused around parameter writes, the
// frame closing) waits for a probe in flight; from then on a poll still scans and reports its row, but
// unprobed, until probes are allowed again.
#pragma once

#include "connection/connectionpoll.h"
#include "platform/qt/worker.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <stop_token>

class COncConnectionCheckManager;

namespace drovane {

class ConnectionPoller : public platqt::Worker {
public:
    using Apply = std::function<void(const PollResult& result)>;

    // The results are applied on receiver's thread while it lives; checks probes the drives and outlives
    // the poller.
    ConnectionPoller(QObject* receiver, const COncConnectionCheckManager& checks);
    ~ConnectionPoller() override;

    // Queues a poll that starts at row index startRow; apply(result) follows on the receiver's thread.
    // False when the poller takes no more polls (it has been stopped, or its thread cannot be started):
    // no result comes then.
    bool pollFrom(int startRow, Apply apply);

    // Allowed: later probes may run. Held: no probe runs from the return on; waits for a probe in flight.
    void allowProbes(bool allowed);
    // Waits until a probe in flight, if any, has ended.
    void waitForProbe();

private:
    // One poll, on the worker's thread.
    [[nodiscard]] PollResult pollNextConnection(int startRow, const std::stop_token& stop);

    const COncConnectionCheckManager& checks_;
    std::mutex probeLock_; // held around each probe, so that a hold can wait for it
    std::atomic<bool> probesAllowed_{false};
};

} // namespace drovane
