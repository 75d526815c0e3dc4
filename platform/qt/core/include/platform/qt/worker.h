// Worker: the one way the program runs work beside the user-interface thread. A worker is an object
// without widgets that owns its thread, the lock around its queue of jobs, and its stop flag. Jobs run on
// that thread one after the other, in the order they were posted. A job hands its results back by
// emitting signals: emitted on the worker's thread, a signal reaches a receiver of the user-interface
// thread queued, and is dropped when the receiver is gone before it is delivered. A job that throws ends
// there; its text reaches the user-interface thread through jobFailed, and the next job runs.
//
// Stop is cooperative: a job gets a std::stop_token and looks at it between its steps; no thread is ever
// killed. requestStop() sets the token and drops the jobs still queued; stop() also waits for the running
// job and ends the thread; the destructor stops. A stopped worker takes no more jobs.
//
// How the program uses it:
// - A class derives from Worker and declares the signals its results travel by (ConnectionPoller emits
//   one signal per polled row). Its jobs use its members, so its destructor calls stop() first.
// - A periodic job (the connection poll, a monitor's refresh) is one job per tick of a one-shot timer of
//   the window, armed again when the result arrives, so ticks never pile up behind slow work. Several
//   drives polled in turn are several jobs of one worker; a long capture is one job that checks its
//   token between blocks.
// - A window that must not wait for its worker when it closes (a transfer given up) hands the worker, by
//   its std::unique_ptr, to giveUpWorker() (workerregistry.h), which joins it when its job has returned
//   and waits for every worker it still holds at exit; the window's receivers are gone, so the results go
//   nowhere.
// - A job that must wait for an answer of the user-interface thread asks with a blocking-queued call;
//   such a worker is never waited for (stop(), waitIdle()) from the user-interface thread.
//
// Threads: post, requestStop and busy may be called from any thread, waitIdle from any thread but the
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

namespace platqt {

class Worker : public QObject {
    Q_OBJECT

public:
    using Job = std::function<void(std::stop_token stop)>;

    Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() override;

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
