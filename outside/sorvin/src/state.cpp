/*
 * Holds the single process-wide state and carries out its stop signal and buffer store. An
 * allocation runs under the mutex: mayAllocate() is asked once, take() supplies the new blocks,
 * the record or the bank is pointed at them, and only then do the old blocks go to release(). A
 * failure therefore leaves the owner's buffers as they were. The private helpers take no lock and
 * need the caller to hold it.
 */
#include "state.h"

#include "sorvin/faults.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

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

// A caller reads generation() first and passes it as since, so a raise() that falls before the
// wait is not lost: with since 3 and the generation already 4, this returns true at once.
bool StopSignal::waitFor(std::uint64_t since, int ms) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return generation_ != since; });
}

bool Buffers::mayAllocate() {
    int left = failures_.load();
    while (left > 0) {
        // A failed exchange reloads left, so the loop retries with the current count and never
        // takes it below 0.
        if (failures_.compare_exchange_weak(left, left - 1)) {
            return false;
        }
    }
    return true;
}

namespace {

// A count of 0 still gets one element, so that a buffer is never null.
std::size_t roomFor(std::size_t n) noexcept {
    return std::max<std::size_t>(n, 1);
}

} // namespace

Block Buffers::take(std::size_t n, std::size_t size, std::size_t from) {
    const std::size_t bytes = roomFor(n) * size;
    // Capped at the buffer's room, so a larger from stays in bounds. With n 64, size 4 and from 5,
    // bytes is 256 and clearing starts at byte 20.
    const std::size_t clearFrom = std::min(from, roomFor(n)) * size;
    Block block;
    const auto spare =
        std::find_if(spares_.begin(), spares_.end(), [&](const Block& b) { return b.bytes == bytes; });
    if (spare != spares_.end()) {
        block = std::move(*spare);
        spares_.erase(spare);
    } else if (clearFrom == 0) {
        // calloc leaves pages fresh from the system as the kernel cleared them.
        block.memory.reset(static_cast<std::byte*>(std::calloc(bytes, 1)));
        block.bytes = block.memory != nullptr ? bytes : 0;
        return block;
    } else {
        block.memory.reset(static_cast<std::byte*>(std::malloc(bytes)));
    }
    if (block.memory == nullptr) {
        return {};
    }
    block.bytes = bytes;
    // A spare still holds its former owner's data, so even one wanted all zero is cleared here.
    std::fill(block.memory.get() + clearFrom, block.memory.get() + bytes, std::byte{0});
    return block;
}

std::vector<Block> Buffers::takeAll(int count, std::size_t n, std::size_t size, const std::uint32_t* written,
                                    std::uint32_t everyWritten) {
    std::vector<Block> taken;
    for (int i = 0; i < count; ++i) {
        taken.push_back(take(n, size, written != nullptr ? written[i] : everyWritten));
        if (taken.back().memory == nullptr) {
            // Blocks already taken are freed, those drawn from the spares included.
            return {};
        }
    }
    return taken;
}

void Buffers::release(std::vector<Block> freed) {
    // An area's first allocation frees nothing and so leaves the spares for later calls.
    if (!freed.empty()) {
        spares_ = std::move(freed);
    }
}

bool Buffers::channels(TraceArea& a, std::uint32_t samples, const std::uint32_t* written) {
    const std::lock_guard lock(mutex_);
    auto fresh = mayAllocate() ? takeAll(kTraceAreaChannels, samples, sizeof(std::int32_t), written, 0)
                               : std::vector<Block>{};
    if (fresh.empty()) {
        return false;
    }
    for (std::size_t c = 0; c < fresh.size(); ++c) {
        a.channels[c] = fresh[c].as<std::int32_t>();
    }
    a.capacity = samples;
    release(std::exchange(channels_[&a], std::move(fresh)));
    return true;
}

bool Buffers::bits(TraceBitArea& area, std::uint32_t samples, std::uint32_t written, bool* fresh) {
    const std::lock_guard lock(mutex_);
    if (fresh != nullptr) {
        *fresh = false;
    }
    // clear() drops the arrays but not the record's capacity, so capacity alone does not prove
    // they exist.
    if (area.capacity >= samples && bits_.contains(&area)) {
        return true;
    }
    auto arrays =
        mayAllocate() ? takeAll(kTraceBitChannels, samples, 1, nullptr, written) : std::vector<Block>{};
    if (arrays.empty()) {
        return false;
    }
    for (std::size_t k = 0; k < arrays.size(); ++k) {
        area.bits[k] = arrays[k].as<std::uint8_t>();
    }
    area.capacity = samples;
    release(std::exchange(bits_[&area], std::move(arrays)));
    if (fresh != nullptr) {
        *fresh = true;
    }
    return true;
}

bool Buffers::bank(std::uint32_t samples, std::uint32_t written) {
    const std::lock_guard lock(mutex_);
    if (!mayAllocate()) {
        return false;
    }
    Block fresh = take(samples, sizeof(std::uint16_t), written);
    if (fresh.memory == nullptr) {
        return false;
    }
    std::vector<Block> old;
    if (bank_.memory != nullptr) {
        old.push_back(std::exchange(bank_, std::move(fresh)));
    } else {
        bank_ = std::move(fresh);
    }
    bankSamples_ = samples;
    release(std::move(old));
    return true;
}

// The lock covers only the fetch: after a later bank() or clear() the memory is a spare that
// another allocation may take.
std::uint16_t* Buffers::bankBuffer() {
    const std::lock_guard lock(mutex_);
    return bank_.as<std::uint16_t>();
}

std::uint32_t Buffers::bankSamples() const {
    const std::lock_guard lock(mutex_);
    return bankSamples_;
}

void Buffers::clear() {
    const std::lock_guard lock(mutex_);
    // Gathered into one list because release() replaces the spares: released group by group, only
    // the last would be kept.
    std::vector<Block> freed;
    for (auto* held : {&channels_, &bits_}) {
        for (auto& [owner, blocks] : *held) {
            std::move(blocks.begin(), blocks.end(), std::back_inserter(freed));
        }
        held->clear();
    }
    if (bank_.memory != nullptr) {
        freed.push_back(std::move(bank_));
    }
    // The move nulls the memory but leaves the old byte count behind.
    bank_ = Block{};
    bankSamples_ = 0;
    release(std::move(freed));
}

} // namespace sorvin

namespace sorvin {

void failAllocations(int times) {
    state().buffers.failAllocations(times);
}

} // namespace sorvin
