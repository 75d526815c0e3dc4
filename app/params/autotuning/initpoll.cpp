#include "params/autotuning/initpoll.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace drovane {

namespace {

// Sleeps for duration unless stop is requested first; true when it slept the whole time.
bool pause(std::chrono::milliseconds duration, const std::stop_token& stop) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    // Nothing else wakes it: it returns at the end of duration or when stop is requested.
    (void)wake.wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

} // namespace

void runInitPollSeries(InitPollJob& job, const std::stop_token& stop) {
    InitPollEnd end = InitPollEnd::StillBusy;
    for (int i = 0; i < job.polls; ++i) {
        if (!pause(job.interval, stop)) {
            end = InitPollEnd::Stopped;
            break;
        }
        short status = 0;
        const int r = job.readStatus ? job.readStatus(&status) : -1;
        job.taken.fetch_add(1);
        if (r != 0) {
            job.readResult.store(r);
            end = InitPollEnd::ReadFailed;
            break;
        }
        if ((static_cast<unsigned>(status) & kDriveStatusBusy) == 0) {
            end = InitPollEnd::Clear;
            break;
        }
    }
    job.end.store(end);
}

int initPollProgress(const InitPollJob& job) noexcept {
    if (job.ended()) {
        return 100;
    }
    const int polls = std::max(job.polls, 1);
    return std::min(99, job.taken.load() * 100 / polls);
}

} // namespace drovane
