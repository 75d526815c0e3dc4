#include "state.h"

#include "sorvin/faults.h"

#include <chrono>
#include <new>

namespace sorvin {

State& state() {
    static State s;
    return s;
}

void StopSignal::raise() {
    {
        const std::lock_guard lock(mutex_);
        ++generation_;
    }
    changed_.notify_all();
}

std::uint64_t StopSignal::generation() const {
    const std::lock_guard lock(mutex_);
    return generation_;
}

bool StopSignal::waitFor(std::uint64_t since, int ms) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return generation_ != since; });
}

bool Buffers::mayAllocate() {
    int left = failures_.load();
    while (left > 0) {
        if (failures_.compare_exchange_weak(left, left - 1)) {
            return false;
        }
    }
    return true;
}

namespace {

// count buffers of n elements each, or nothing when one cannot be had.
template <class T>
std::vector<std::unique_ptr<T[]>> allocateBuffers(int count, std::uint32_t n) {
    std::vector<std::unique_ptr<T[]>> fresh;
    try {
        for (int i = 0; i < count; ++i) {
            fresh.push_back(std::make_unique<T[]>(n));
        }
    } catch (const std::bad_alloc&) {
        fresh.clear();
    }
    return fresh;
}

} // namespace

bool Buffers::channels(TraceArea& a, std::uint32_t samples) {
    const std::lock_guard lock(mutex_);
    auto fresh = mayAllocate() ? allocateBuffers<std::int32_t>(kTraceAreaChannels, samples)
                               : std::vector<std::unique_ptr<std::int32_t[]>>{};
    if (fresh.empty()) {
        return false;
    }
    for (std::size_t c = 0; c < fresh.size(); ++c) {
        a.channels[c] = fresh[c].get();
    }
    a.capacity = samples;
    channels_[&a] = std::move(fresh);
    return true;
}

bool Buffers::bits(TraceBitArea& area, std::uint32_t samples) {
    const std::lock_guard lock(mutex_);
    if (area.capacity >= samples && bits_.contains(&area)) {
        return true;
    }
    auto fresh = mayAllocate() ? allocateBuffers<std::uint8_t>(kTraceBitChannels, samples)
                               : std::vector<std::unique_ptr<std::uint8_t[]>>{};
    if (fresh.empty()) {
        return false;
    }
    for (std::size_t k = 0; k < fresh.size(); ++k) {
        area.bits[k] = fresh[k].get();
    }
    area.capacity = samples;
    bits_[&area] = std::move(fresh);
    return true;
}

bool Buffers::bank(std::uint32_t samples) {
    const std::lock_guard lock(mutex_);
    if (!mayAllocate()) {
        return false;
    }
    try {
        bank_ = std::make_unique<std::uint16_t[]>(samples);
    } catch (const std::bad_alloc&) {
        return false;
    }
    bankSamples_ = samples;
    return true;
}

std::uint16_t* Buffers::bankBuffer() {
    const std::lock_guard lock(mutex_);
    return bank_.get();
}

std::uint32_t Buffers::bankSamples() const {
    const std::lock_guard lock(mutex_);
    return bankSamples_;
}

void Buffers::clear() {
    const std::lock_guard lock(mutex_);
    channels_.clear();
    bits_.clear();
    bank_.reset();
    bankSamples_ = 0;
}

} // namespace sorvin

namespace sorvin {

void failAllocations(int times) {
    state().buffers.failAllocations(times);
}

} // namespace sorvin
