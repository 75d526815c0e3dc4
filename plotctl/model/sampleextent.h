// The smallest and largest raw sample of a run of samples, and the extremes of whole blocks of samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace wavomat {

struct SampleExtent {
    std::int64_t min = 0; // every element type fits
    std::int64_t max = 0;
    friend bool operator==(const SampleExtent&, const SampleExtent&) = default;
};

// Samples per block of the block extremes.
inline constexpr std::size_t kExtentBlockSamples = 64;

// out[k] = the extremes of samples[k * kExtentBlockSamples, (k + 1) * kExtentBlockSamples), for every k of
// out; samples holds at least out.size() whole blocks. The work of every load and the reason for the
// blocks' fixed length: it runs in vector lanes, on the widest ones the processor offers.
void scanBlocks(std::span<const std::int16_t> samples, std::span<SampleExtent> out) noexcept;
void scanBlocks(std::span<const std::int32_t> samples, std::span<SampleExtent> out) noexcept;
void scanBlocks(std::span<const std::int8_t> samples, std::span<SampleExtent> out) noexcept;
void scanBlocks(std::span<const std::uint16_t> samples, std::span<SampleExtent> out) noexcept;
void scanBlocks(std::span<const std::uint32_t> samples, std::span<SampleExtent> out) noexcept;
void scanBlocks(std::span<const std::uint8_t> samples, std::span<SampleExtent> out) noexcept;

} // namespace wavomat
