// The samples of one analog channel as the last load left them. Beside the samples the buffer keeps the
// smallest and largest sample of every block of kBlockSamples samples, so that the extremes of any run of
// samples (a pixel column of a long trace) cost a look at the blocks it covers whole and at most two
// partial blocks.
#pragma once

#include "ownedarray.h"
#include "sampleelement.h"
#include "sampleextent.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

namespace wavomat {

class TraceAnalogBuffers {
public:
    static constexpr std::size_t kBlockSamples = kExtentBlockSamples;

    // TraceMem#Dcl as the last load of this channel found it, also a number that names no element type.
    [[nodiscard]] std::int32_t elementType() const noexcept { return elementType_; }
    void setElementType(std::int32_t code) noexcept { elementType_ = code; }

    // Whether the channel holds samples (possibly none) from the last load.
    [[nodiscard]] bool present() const noexcept;
    [[nodiscard]] std::size_t size() const noexcept;

    // The samples when they are present and of the named type; empty otherwise.
    [[nodiscard]] std::span<const std::int16_t> int16Samples() const noexcept {
        return samples<std::int16_t>();
    }
    [[nodiscard]] std::span<const std::int32_t> int32Samples() const noexcept {
        return samples<std::int32_t>();
    }
    [[nodiscard]] std::span<const std::int8_t> int8Samples() const noexcept { return samples<std::int8_t>(); }
    [[nodiscard]] std::span<const std::uint16_t> uint16Samples() const noexcept {
        return samples<std::uint16_t>();
    }
    [[nodiscard]] std::span<const std::uint32_t> uint32Samples() const noexcept {
        return samples<std::uint32_t>();
    }
    [[nodiscard]] std::span<const std::uint8_t> uint8Samples() const noexcept {
        return samples<std::uint8_t>();
    }

    // Calls f with the span of the samples held (of their own type) and returns its result, or none when
    // the channel holds no samples.
    template <typename R, typename F>
    R visitSamples(R none, F&& f) const {
        return withSamples(std::move(none), std::forward<F>(f));
    }

    // The smallest and largest sample of the count samples from first on, cut to the samples present;
    // nullopt when that leaves none. scanned, when given, grows by the samples read one by one (those
    // outside whole blocks).
    [[nodiscard]] std::optional<SampleExtent> extentOf(std::size_t first, std::size_t count,
                                                       std::size_t* scanned = nullptr) const noexcept;
    // The same over all samples.
    [[nodiscard]] std::optional<SampleExtent> extent() const noexcept { return extentOf(0, size()); }
    // The extremes of all samples as the loader last noted them (nullopt: none noted, or no samples).
    [[nodiscard]] const std::optional<SampleExtent>& noted() const noexcept { return noted_; }
    void note(const std::optional<SampleExtent>& extent) noexcept { noted_ = extent; }

    // Loading. allocate: room for count samples of type e, uninitialised, as bytes to fill; throws
    // std::bad_alloc, leaving the channel without samples. summarize: the first ready samples are in
    // place; the block extremes are brought up to them (ready only grows during one load, and reaches
    // size() before the samples are read).
    std::span<std::byte> allocate(SampleElement e, std::size_t count);
    // Appending to a present channel: room for count samples in all (not fewer than it holds), the samples
    // held and their block extremes kept, and the bytes of the samples from size() on to fill, after which
    // summarize(count) brings the blocks up to them. Throws std::bad_alloc, leaving the channel as it was.
    std::span<std::byte> extend(std::size_t count);
    void summarize(std::size_t ready) noexcept;
    // No samples. clear keeps the storage for the next allocate (see OwnedArray); release frees it; trim
    // frees it when the channel holds no samples.
    void clear() noexcept;
    void release() noexcept;
    void trim() noexcept;

private:
    template <typename R, typename F>
    R withSamples(R none, F&& f) const;
    template <typename T>
    [[nodiscard]] std::span<const T> samples() const noexcept {
        const auto* held = std::get_if<OwnedArray<T>>(&samples_);
        return held != nullptr ? held->span() : std::span<const T>();
    }

    // One alternative per element type, in the order of their numbers (index = number + 1).
    using Samples = std::variant<std::monostate, OwnedArray<std::int16_t>, OwnedArray<std::int32_t>,
                                 OwnedArray<std::int8_t>, OwnedArray<std::uint16_t>,
                                 OwnedArray<std::uint32_t>, OwnedArray<std::uint8_t>>;

    std::int32_t elementType_ = 0;
    Samples samples_;
    OwnedArray<SampleExtent> blocks_; // one per whole block
    std::size_t summarized_ = 0;      // whole blocks summarised so far
    std::optional<SampleExtent> noted_;
};

// Calls f with the array of samples held, or returns none when the channel holds no array.
template <typename R, typename F>
R TraceAnalogBuffers::withSamples(R none, F&& f) const {
    return std::visit(
        [&](const auto& held) -> R {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
                return none;
            } else {
                return held.present() ? f(held.span()) : none;
            }
        },
        samples_);
}

} // namespace wavomat
