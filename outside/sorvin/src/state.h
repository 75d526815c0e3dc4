// The library's process-wide state: the status words the status functions report, the stop signal of a
// blocked capture, the locks it holds and the buffers it owns.
#pragma once

#include "sorvin/sorvin.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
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

// A buffer freed with std::free.
struct FreeBuffer {
    void operator()(void* p) const noexcept { std::free(p); }
};

// A buffer of the library and its size in bytes.
struct Block {
    std::unique_ptr<std::byte[], FreeBuffer> memory;
    std::size_t bytes = 0;

    template <class T>
    [[nodiscard]] T* as() const noexcept {
        return reinterpret_cast<T*>(memory.get());
    }
};

// Buffers by the record that owns them. The buffers of the last release are kept, still mapped, for the
// next allocation of the same size: loading a trace again writes into memory the process already has
// instead of pages the kernel must first map and clear. A buffer handed out reads as zeros from the
// caller's `written` count on, whether it is kept or new; the caller writes the elements before it at once.
class Buffers {
public:
    // Allocation fails on demand for the next `times` allocations (tests).
    void failAllocations(int times) { failures_ = times; }
    // written[c] (null: none) samples of channel c are the caller's to write.
    [[nodiscard]] bool channels(TraceArea& a, std::uint32_t samples, const std::uint32_t* written = nullptr);
    // Bit arrays of room for samples, kept when area has them. New arrays are zero from sample `written`
    // on, and *fresh (when given) says so.
    [[nodiscard]] bool bits(TraceBitArea& area, std::uint32_t samples, std::uint32_t written = 0,
                            bool* fresh = nullptr);
    [[nodiscard]] bool bank(std::uint32_t samples, std::uint32_t written = 0);
    [[nodiscard]] std::uint16_t* bankBuffer();
    [[nodiscard]] std::uint32_t bankSamples() const;
    void clear();

private:
    [[nodiscard]] bool mayAllocate();
    // A buffer of n elements of size bytes each, zero from element `from` on; empty when there is no memory.
    [[nodiscard]] Block take(std::size_t n, std::size_t size, std::size_t from);
    // count buffers, or none when one cannot be had.
    [[nodiscard]] std::vector<Block> takeAll(int count, std::size_t n, std::size_t size,
                                             const std::uint32_t* written, std::uint32_t everyWritten);
    // The freed buffers become the spares; the spares before them are freed.
    void release(std::vector<Block> freed);

    mutable std::mutex mutex_;
    std::map<const void*, std::vector<Block>> channels_;
    std::map<const void*, std::vector<Block>> bits_;
    Block bank_;
    std::uint32_t bankSamples_ = 0;
    std::vector<Block> spares_;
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
