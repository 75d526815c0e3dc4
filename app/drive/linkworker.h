// LinkWorker: the thread on which a monitor window makes its transfers with the drives. Jobs run one at
// a time in the order posted; each works on what the window copied for it (row, station, state, model
// kind, settings) and touches no widget, timer or box. Its result comes back to the window by a queued
// call and is dropped when the window has gone.
//
// Stop is cooperative: a job looks at its stop token between exchanges. A window never waits for a job
// in flight: when it goes it hands its worker to the worker registry (release()), which keeps the
// worker, and what its job holds, until the job has returned.
//
// Threads: made, posted to and released on the user-interface thread.
#pragma once

#include "platform/qt/worker.h"

#include <functional>
#include <memory>
#include <stop_token>
#include <utility>

namespace drovane {

class LinkWorker : public platqt::Worker {
    Q_OBJECT

public:
    // Results are applied on receiver's thread while receiver lives.
    explicit LinkWorker(QObject* receiver);
    ~LinkWorker() override;

    // Runs job(stop) on the worker, then apply(result) on the receiver's thread. False when the worker
    // takes no more jobs; neither runs then.
    template <class Job, class Apply>
    bool run(Job job, Apply apply) {
        return post([this, job = std::move(job), apply = std::move(apply)](std::stop_token stop) mutable {
            auto result = job(stop);
            emit finished([apply = std::move(apply), result = std::move(result)]() mutable {
                apply(std::move(result));
            });
        });
    }

    // Hands worker to the worker registry: it stops taking jobs and is deleted when its job has returned.
    static void release(std::unique_ptr<LinkWorker> worker);

signals:
    // A job's result, to be applied on the receiver's thread; emitted on the worker's thread.
    void finished(const std::function<void()>& apply);
};

} // namespace drovane
