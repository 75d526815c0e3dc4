// The wait for a drive that initialises its data: one series of status reads, a pause before each, until
// the drive's busy bit (bit 2 of the status word) clears. It runs as a job of the progress dialog, so the
// window keeps painting while the drive works; the series and its reads share nothing else with the
// user-interface thread than the job's atomics.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>

namespace drovane {

inline constexpr unsigned kDriveStatusBusy = 0x0004;

enum class InitPollEnd {
    Running,
    Clear,      // the busy bit cleared
    StillBusy,  // every read of the series found it set
    ReadFailed, // a read failed: readResult holds its result
    Stopped,    // the job was told to stop
};

struct InitPollJob {
    static constexpr int kPollsPerSeries = 10;

    // One status read: the result, and the status word into *status.
    std::function<int(short* status)> readStatus;
    std::chrono::milliseconds interval{1000};
    int polls = kPollsPerSeries;

    std::atomic<int> taken{0};
    std::atomic<int> readResult{0};
    std::atomic<InitPollEnd> end{InitPollEnd::Running};

    [[nodiscard]] bool ended() const noexcept { return end.load() != InitPollEnd::Running; }
};

// Runs one series and sets job.end last.
void runInitPollSeries(InitPollJob& job, const std::stop_token& stop);

// The progress dialog's callback: 100 once the series ended, else the share of reads taken (at most 99).
[[nodiscard]] int initPollProgress(const InitPollJob& job) noexcept;

} // namespace drovane
