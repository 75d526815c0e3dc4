// Worker: the one way the program runs work beside the user-interface thread, and the one way the work's
// result comes back. A worker is an object without widgets that owns its thread, the lock around its queue
// of jobs, and its stop flag. Jobs run on that thread one after the other, in the order they were posted.
//
// A result comes back by run(job, apply): job(stop) runs on the worker and returns the result (or
// nothing); apply(result) then runs on the thread of the worker's receiver, queued, while the receiver
// lives, and is dropped when the receiver is gone before it is delivered. So apply may touch the
// receiver's widgets and members, and nothing else of the window is needed to keep it safe. A job that
// throws ends there and applies nothing; its text reaches the user-interface thread through jobFailed, and
// the next job runs. post(job) queues a job that hands nothing back.
//
// Stop is cooperative: a job gets a std::stop_token and looks at it between its steps; no thread is ever
// killed. requestStop() sets the token and drops the jobs still queued; stop() also waits for the running
// job and ends the thread; the destructor stops. A stopped worker takes no more jobs.
//
// How the program uses it:
// - A window makes a worker with itself as the receiver and runs its jobs with run(); a job works on what
//   the window copied for it and touches no widget, timer or box; apply shows the result. A class that
//   derives from Worker for a job of its own (ConnectionPoller) does the same in a member function, and
//   its destructor calls stop() first when its jobs use its members.
// - A periodic job (the connection poll, a monitor's refresh) is one job per tick of a one-shot timer of
//   the window, armed again by apply, so ticks never pile up behind slow work. Several drives polled in
//   turn are several jobs of one worker; a long transfer is one job that checks its token between steps.
// - Progress a long job makes while it runs is not a result: the job publishes it where the window polls
//   it (the parameter set's progress words that the progress dialog reads on its timer); the job's end
//   comes back by run() as every result does.
// - A window that must not wait for its worker when it closes (a transfer given up) hands the worker, by
//   its std::unique_ptr, to giveUpWorker() (workerregistry.h), which joins it when its job has returned
//   and waits for every worker it still holds at exit; the window, the receiver, is gone, so the results
//   go nowhere.
// - A job that must wait for an answer of the user-interface thread asks with a blocking-queued call;
//   such a worker is never waited for (stop(), waitIdle()) from the user-interface thread.
//
// Threads: run, post, requestStop and busy may be called from any thread, waitIdle from any thread but the
// worker's own; stop and the destructor from the thread that created the worker, never from one of its
// jobs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <QObject>
#include <QString>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

namespace platqt {

class Worker : public QObject {
    Q_OBJECT

public:
    using Job = std::function<void(std::stop_token stop)>;

    // The results of run() are applied on receiver's thread while receiver lives; without a receiver
    // they go nowhere.
    explicit Worker(QObject* receiver = nullptr);
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() override;

    // Queues job(stop) behind the jobs before it; when it has returned, apply(result), or apply() for a
    // job that returns nothing, runs on the receiver's thread unless the receiver is gone by then. False
    // when the worker takes no more jobs; neither runs then. Job, Apply and the result are copyable.
    template <class RunJob, class Apply>
    bool run(RunJob job, Apply apply) {
        return post([this, job = std::move(job), apply = std::move(apply)](std::stop_token stop) mutable {
            if constexpr (std::is_void_v<std::invoke_result_t<RunJob&, std::stop_token>>) {
                job(std::move(stop));
                emit resultReady([apply = std::move(apply)]() mutable { apply(); });
            } else {
                auto result = job(std::move(stop));
                emit resultReady([apply = std::move(apply), result = std::move(result)]() mutable {
                    apply(std::move(result));
                });
            }
        });
    }

    // Queues job behind the jobs before it; the thread starts with the first job. False, and the job is
    // dropped, once the worker is stopped or when its thread cannot be started.
    bool post(Job job);

    // Sets the running job's stop token and drops the queued jobs; returns at once.
    void requestStop();
    // requestStop(), then waits for the running job to end and ends the thread.
    void stop();
    [[nodiscard]] bool stopRequested() const;

    // True while a job runs or waits to run.
    [[nodiscard]] bool busy() const;
    // Waits until no job runs or waits to run.
    void waitIdle() const;
    // The same for at most timeout; true when the worker is idle.
    bool waitIdle(std::chrono::milliseconds timeout) const;

signals:
    // A job ended with an exception: its text (empty for an exception that is not a std::exception).
    void jobFailed(const QString& what);
    // What run() applies, on its way to the receiver; emitted on the worker's thread. Nothing else
    // connects to it.
    void resultReady(const std::function<void()>& apply);
    // The last job has ended (what it held is released) and none waits; emitted on the worker's thread.
    void idle();

private:
    void run(std::stop_token stop);
    void runJob(const Job& job, std::stop_token stop);
    [[nodiscard]] bool idleLocked() const noexcept { return !running_ && jobs_.empty(); }

    mutable std::mutex lock_;
    std::condition_variable jobQueued_;
    mutable std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool running_ = false;
    bool stopped_ = false;
    std::jthread thread_;
};

} // namespace platqt
