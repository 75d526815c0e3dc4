/*
 * Holds one channel's samples in a variant of typed arrays, together with the extremes of their
 * whole blocks. A load calls allocate or extend, fills the returned bytes and reports progress
 * through summarize. After that extentOf answers from the block extremes and reads samples only at
 * the ragged ends, so all blocks must be summarised before it is asked.
 */
#include "traceanalogbuffers.h"

#include <algorithm>
#include <cassert>
#include <new>

namespace wavomat {

namespace {

// The run must not be empty, since its first sample is the starting value.
template <typename T>
SampleExtent scan(std::span<T> run) noexcept {
    auto lo = run.front();
    auto hi = run.front();
    for (const auto v : run) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {lo, hi};
}

void widen(std::optional<SampleExtent>& total, const SampleExtent& part) noexcept {
    if (!total) {
        total = part;
        return;
    }
    total->min = std::min(total->min, part.min);
    total->max = std::max(total->max, part.max);
}

} // namespace

bool TraceAnalogBuffers::present() const noexcept {
    return withSamples(false, [](auto) { return true; });
}

std::size_t TraceAnalogBuffers::size() const noexcept {
    return withSamples(std::size_t{0}, [](auto all) { return all.size(); });
}

std::span<std::byte> TraceAnalogBuffers::allocate(SampleElement e, std::size_t count) {
    // Resets the summary count and the noted extremes too, which would otherwise describe the
    // previous load.
    clear();
    try {
        auto bytes = withSampleType(e, [&]<typename T>(T) {
            // Storage of the same element type is taken again; of another type, freed.
            auto* held = std::get_if<OwnedArray<T>>(&samples_);
            return std::as_writable_bytes(
                (held != nullptr ? *held : samples_.emplace<OwnedArray<T>>()).allocate(count));
        });
        // A partial block at the end gets no entry; extentOf reads its samples directly.
        blocks_.allocate(count / kBlockSamples);
        return bytes;
    } catch (...) {
        release();
        throw;
    }
}

// The summary count stays as it is, so the next summarize goes on with the first block not yet
// covered. A channel without an array has no type to extend and throws.
std::span<std::byte> TraceAnalogBuffers::extend(std::size_t count) {
    return std::visit(
        [&](auto& held) -> std::span<std::byte> {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
                throw std::bad_alloc();
            } else {
                const std::size_t before = held.size();
                auto all = held.resize(std::max(count, before));
                try {
                    blocks_.resize(all.size() / kBlockSamples);
                } catch (...) {
                    // Puts the old size back so that samples and blocks agree again before the
                    // exception leaves.
                    held.resize(before); // shorter: never moves
                    throw;
                }
                return std::as_writable_bytes(all.subspan(before));
            }
        },
        samples_);
}

void TraceAnalogBuffers::summarize(std::size_t ready) noexcept {
    withSamples(0, [&](auto all) {
        // Only whole blocks count: 200 ready samples make 3, and the other 8 wait for a later
        // call. A call that completes no new block does nothing.
        const std::size_t end = std::min(ready, all.size()) / kBlockSamples;
        if (end > summarized_) {
            scanBlocks(all.subspan(summarized_ * kBlockSamples),
                       blocks_.span().subspan(summarized_, end - summarized_));
            summarized_ = end;
        }
        return 0;
    });
}

std::optional<SampleExtent> TraceAnalogBuffers::extentOf(std::size_t first, std::size_t count,
                                                         std::size_t* scanned) const noexcept {
    return withSamples(std::optional<SampleExtent>(), [&](auto all) -> std::optional<SampleExtent> {
        // Comparing count with what is left after first avoids an overflow of first + count. A
        // first beyond the samples gives 0 and so nullopt.
        const std::size_t last = first < all.size() ? first + std::min(count, all.size() - first) : 0;
        if (first >= last) {
            return std::nullopt;
        }
        assert(summarized_ == blocks_.size());
        // Whole blocks inside [first, last) come from the summary, the ragged ends from the samples.
        const std::size_t firstBlock = (first + kBlockSamples - 1) / kBlockSamples;
        // Samples 100 to 299 cover blocks 2 and 3 whole, that is 128 to 255, which leaves 28
        // samples before and 44 after to read singly.
        const std::size_t endBlock = last / kBlockSamples;
        // A short run may hold no whole block: samples 70 to 119 give firstBlock 2 and endBlock 1,
        // so all 50 are read.
        if (firstBlock >= endBlock) {
            if (scanned != nullptr) {
                *scanned += last - first;
            }
            return scan(all.subspan(first, last - first));
        }
        std::optional<SampleExtent> total;
        const std::size_t blocksBegin = firstBlock * kBlockSamples;
        const std::size_t blocksEnd = endBlock * kBlockSamples;
        if (scanned != nullptr) {
            *scanned += (blocksBegin - first) + (last - blocksEnd);
        }
        if (first < blocksBegin) {
            widen(total, scan(all.subspan(first, blocksBegin - first)));
        }
        for (const auto& block : blocks_.span().subspan(firstBlock, endBlock - firstBlock)) {
            widen(total, block);
        }
        if (blocksEnd < last) {
            widen(total, scan(all.subspan(blocksEnd, last - blocksEnd)));
        }
        return total;
    });
}

void TraceAnalogBuffers::clear() noexcept {
    std::visit(
        [](auto& held) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
                held.clear();
            }
        },
        samples_);
    blocks_.clear();
    summarized_ = 0;
    noted_.reset();
}

// Going back to monostate also forgets the type of the storage, so extend throws until the next
// allocate.
void TraceAnalogBuffers::release() noexcept {
    samples_.emplace<std::monostate>();
    blocks_.release();
    summarized_ = 0;
    noted_.reset();
}

// An array that is present with no samples in it is kept, since the channel then still counts as
// loaded.
void TraceAnalogBuffers::trim() noexcept {
    if (!present()) {
        release();
    }
}

} // namespace wavomat
