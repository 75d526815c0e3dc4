#include "state.h"

#include "sorvin/faults.h"

#include <algorithm>
#include <chrono>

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

template <class T>
ZeroedBuffer<T> allocateZeroed(std::uint32_t n) {
    return ZeroedBuffer<T>(static_cast<T*>(std::calloc(std::max<std::size_t>(n, 1), sizeof(T))));
}

// n elements of which only those from `from` on are cleared: the caller writes the ones before.
template <class T>
ZeroedBuffer<T> allocateClearedFrom(std::uint32_t n, std::uint32_t from) {
    const std::size_t room = std::max<std::size_t>(n, 1);
    ZeroedBuffer<T> buffer(static_cast<T*>(std::malloc(room * sizeof(T))));
    if (buffer != nullptr) {
        const std::size_t start = std::min<std::size_t>(from, room);
        std::fill(buffer.get() + start, buffer.get() + room, T{});
    }
    return buffer;
}

// count buffers of n elements each, or nothing when one cannot be had; the elements before `written`
// are left for the caller to write.
template <class T>
std::vector<ZeroedBuffer<T>> allocateBuffers(int count, std::uint32_t n, std::uint32_t written = 0) {
    std::vector<ZeroedBuffer<T>> fresh;
    for (int i = 0; i < count; ++i) {
        fresh.push_back(written == 0 ? allocateZeroed<T>(n) : allocateClearedFrom<T>(n, written));
        if (fresh.back() == nullptr) {
            return {};
        }
    }
    return fresh;
}

} // namespace

bool Buffers::channels(TraceArea& a, std::uint32_t samples) {
    const std::lock_guard lock(mutex_);
    auto fresh = mayAllocate() ? allocateBuffers<std::int32_t>(kTraceAreaChannels, samples)
                               : std::vector<ZeroedBuffer<std::int32_t>>{};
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

bool Buffers::bits(TraceBitArea& area, std::uint32_t samples, std::uint32_t written, bool* fresh) {
    const std::lock_guard lock(mutex_);
    if (fresh != nullptr) {
        *fresh = false;
    }
    if (area.capacity >= samples && bits_.contains(&area)) {
        return true;
    }
    auto arrays = mayAllocate() ? allocateBuffers<std::uint8_t>(kTraceBitChannels, samples, written)
                                : std::vector<ZeroedBuffer<std::uint8_t>>{};
    if (arrays.empty()) {
        return false;
    }
    for (std::size_t k = 0; k < arrays.size(); ++k) {
        area.bits[k] = arrays[k].get();
    }
    area.capacity = samples;
    bits_[&area] = std::move(arrays);
    if (fresh != nullptr) {
        *fresh = true;
    }
    return true;
}

bool Buffers::bank(std::uint32_t samples) {
    const std::lock_guard lock(mutex_);
    if (!mayAllocate()) {
        return false;
    }
    auto fresh = allocateZeroed<std::uint16_t>(samples);
    if (fresh == nullptr) {
        return false;
    }
    bank_ = std::move(fresh);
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
