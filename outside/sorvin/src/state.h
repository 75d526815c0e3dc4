// The library's process-wide state: the status words the status functions report, the stop signal of a
// blocked capture, the locks it holds and the buffers it owns.
#pragma once

#include "sorvin/sorvin.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace sorvin {

// The status words. A bit of the trigger word changes in one atomic step (raise, clear): the fill
// thread clears SORVIN_TRG_WAITING while the caller's thread sets SORVIN_TRG_REBUILT, and neither may
// lose the other's change.
struct StatusWords {
    std::atomic<std::int16_t> trigger{0};
    std::atomic<std::uint16_t> channel{0};
    std::atomic<std::uint16_t> index{0};
    std::atomic<std::int16_t> status{0};
    std::atomic<std::int16_t> error{0};

    void raise(std::uint16_t bits) noexcept { trigger.fetch_or(static_cast<std::int16_t>(bits)); }
    void clear(std::uint16_t bits) noexcept { trigger.fetch_and(static_cast<std::int16_t>(~bits)); }
    void setTrigger(std::uint16_t bits) noexcept { trigger.store(static_cast<std::int16_t>(bits)); }

    // Ends a run with an error: SORVIN_ERR_LINK and SORVIN_ERR_READ alone set their own bit, any other
    // code both.
    void fail(short code) {
        error = code;
        status = static_cast<std::int16_t>(code == SORVIN_ERR_LINK   ? SORVIN_STS_LINK_ERROR
                                           : code == SORVIN_ERR_READ ? SORVIN_STS_READ_ERROR
                                                                     : SORVIN_STS_ERRORS);
    }
};

// Wakes a capture that waits between polls when it is stopped from another thread.
class StopSignal {
public:
    void raise();
    [[nodiscard]] std::uint64_t generation() const;
    // Waits up to ms; true when a stop came since `since`.
    [[nodiscard]] bool waitFor(std::uint64_t since, int ms);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t generation_ = 0;
};

// A buffer freed with std::free: calloc clears only memory that is not fresh from the system, and a buffer
// its caller fills at once need not be cleared first.
struct FreeBuffer {
    void operator()(void* p) const noexcept { std::free(p); }
};
template <class T>
using ZeroedBuffer = std::unique_ptr<T[], FreeBuffer>;

// Buffers by the record that owns them.
class Buffers {
public:
    // Allocation fails on demand for the next `times` allocations (tests).
    void failAllocations(int times) { failures_ = times; }
    [[nodiscard]] bool channels(TraceArea& a, std::uint32_t samples);
    // Bit arrays of room for samples, kept when area has them. New arrays are zero from sample `written`
    // on, and *fresh (when given) says so: the caller writes the samples before it at once.
    [[nodiscard]] bool bits(TraceBitArea& area, std::uint32_t samples, std::uint32_t written = 0,
                            bool* fresh = nullptr);
    [[nodiscard]] bool bank(std::uint32_t samples);
    [[nodiscard]] std::uint16_t* bankBuffer();
    [[nodiscard]] std::uint32_t bankSamples() const;
    void clear();

private:
    [[nodiscard]] bool mayAllocate();

    mutable std::mutex mutex_;
    std::map<const void*, std::vector<ZeroedBuffer<std::int32_t>>> channels_;
    std::map<const void*, std::vector<ZeroedBuffer<std::uint8_t>>> bits_;
    ZeroedBuffer<std::uint16_t> bank_;
    std::uint32_t bankSamples_ = 0;
    std::atomic<int> failures_{0};
};

struct State {
    StatusWords words;
    StopSignal stop;
    Buffers buffers;
    std::mutex lockMutex;
    std::set<int> ports;    // ports held for the trace
    bool traceLock = false; // the parameter library's trace lock is held
};

[[nodiscard]] State& state();

// Stores a count with release order, for readers on other threads.
inline void publish(std::uint32_t& count, std::uint32_t value) {
    std::atomic_ref<std::uint32_t>(count).store(value, std::memory_order_release);
}

} // namespace sorvin
