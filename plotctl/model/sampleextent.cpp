/*
 * Computes the extremes of consecutive fixed-length blocks of samples. One template holds the
 * loop, and an overload for each element type passes its samples on to it, so the comparison runs
 * in the type's own width and sign. The number of blocks comes from the output span, not from the
 * samples.
 */
#include "sampleextent.h"

#include <cassert>

namespace wavomat {

namespace {

// Inlining is forced so that the loop is compiled inside each clone with that clone's instruction
// set; as a separate function it would be built for the baseline alone.
template <typename T>
[[gnu::always_inline]] inline void scanBlocksOf(std::span<const T> samples,
                                                std::span<SampleExtent> out) noexcept {
    // Samples after the last whole block are not read: 200 samples with three extents use 192.
    assert(samples.size() >= out.size() * kExtentBlockSamples);
    const T* block = samples.data();
    for (auto& extent : out) {
        T lo = block[0];
        T hi = block[0];
        // Starts at 0 although lo and hi already hold that sample, which keeps the count at the
        // constant 64.
        for (std::size_t i = 0; i < kExtentBlockSamples; ++i) {
            const T v = block[i]; // by value: without a branch on a reference the loop takes vector lanes
            lo = v < lo ? v : lo;
            hi = v > hi ? v : hi;
        }
        extent = {lo, hi};
        block += kExtentBlockSamples;
    }
}

} // namespace

// Each is built once for the baseline processor and once for AVX2; the program's loader picks one.
[[gnu::target_clones("avx2", "default")]] void scanBlocks(std::span<const std::int16_t> samples,
                                                          std::span<SampleExtent> out) noexcept {
    scanBlocksOf(samples, out);
}

[[gnu::target_clones("avx2", "default")]] void scanBlocks(std::span<const std::int32_t> samples,
                                                          std::span<SampleExtent> out) noexcept {
    scanBlocksOf(samples, out);
}

[[gnu::target_clones("avx2", "default")]] void scanBlocks(std::span<const std::int8_t> samples,
                                                          std::span<SampleExtent> out) noexcept {
    scanBlocksOf(samples, out);
}

// Unsigned types need their own loop: a byte of 200 would read as -56 in a signed one.
[[gnu::target_clones("avx2", "default")]] void scanBlocks(std::span<const std::uint16_t> samples,
                                                          std::span<SampleExtent> out) noexcept {
    scanBlocksOf(samples, out);
}

[[gnu::target_clones("avx2", "default")]] void scanBlocks(std::span<const std::uint32_t> samples,
                                                          std::span<SampleExtent> out) noexcept {
    scanBlocksOf(samples, out);
}

[[gnu::target_clones("avx2", "default")]] void scanBlocks(std::span<const std::uint8_t> samples,
                                                          std::span<SampleExtent> out) noexcept {
    scanBlocksOf(samples, out);
}

} // namespace wavomat
