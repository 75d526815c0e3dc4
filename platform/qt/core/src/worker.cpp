#include "platform/qt/worker.h"

#include <exception>
#include <system_error>
#include <utility>

namespace platqt {

Worker::Worker(QObject* receiver) {
    if (receiver != nullptr) {
        // Queued: apply runs from the receiver's event loop. The connection ends with the receiver, and
        // what is still on its way to it is dropped then.
        connect(
            this, &Worker::resultReady, receiver, [](const std::function<void()>& apply) { apply(); },
            Qt::QueuedConnection);
    }
}

Worker::~Worker() {
    stop();
}

bool Worker::post(Job job) {
    const std::lock_guard lock(lock_);
    if (stopped_) {
        return false;
    }
    if (!thread_.joinable()) {
        try {
            thread_ = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    jobs_.push_back(std::move(job));
    jobQueued_.notify_one();
    return true;
}

void Worker::requestStop() {
    const std::lock_guard lock(lock_);
    stopped_ = true;
    jobs_.clear();
    // Under the lock, so that no post() starts the thread in between.
    thread_.request_stop();
    jobQueued_.notify_all();
    if (idleLocked()) {
        idle_.notify_all();
    }
}

void Worker::stop() {
    requestStop();
    // From here on nothing assigns thread_ any more.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
    }
}

bool Worker::stopRequested() const {
    const std::lock_guard lock(lock_);
    return stopped_;
}

bool Worker::busy() const {
    const std::lock_guard lock(lock_);
    return !idleLocked();
}

void Worker::waitIdle() const {
    std::unique_lock lock(lock_);
    idle_.wait(lock, [this] { return idleLocked(); });
}

bool Worker::waitIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(lock_);
    return idle_.wait_for(lock, timeout, [this] { return idleLocked(); });
}

void Worker::run(std::stop_token stop) {
    std::unique_lock lock(lock_);
    for (;;) {
        jobQueued_.wait(lock, [this] { return stopped_ || !jobs_.empty(); });
        // A stop has emptied the queue: nothing is left to run.
        if (jobs_.empty()) {
            return;
        }
        {
            const Job job = std::move(jobs_.front());
            jobs_.pop_front();
            running_ = true;
            lock.unlock();
            runJob(job, stop);
        } // what the job holds goes before the lock is taken again
        lock.lock();
        running_ = false;
        if (idleLocked()) {
            idle_.notify_all();
            lock.unlock();
            emit idle();
            lock.lock();
        }
    }
}

void Worker::runJob(const Job& job, std::stop_token stop) {
    try {
        job(std::move(stop));
    } catch (const std::exception& error) {
        emit jobFailed(QString::fromUtf8(error.what()));
    } catch (...) {
        emit jobFailed(QString());
    }
}

} // namespace platqt
