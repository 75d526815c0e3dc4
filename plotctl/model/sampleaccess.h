// Reading single samples of an analog channel whatever their element type, and the value limits of the
// element types.
#pragma once

#include "sampleelement.h"
#include "traceanalogbuffers.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace wavomat {

// Sample i of the channel (signed types sign-extended, unsigned ones zero-extended), or nullopt when the
// channel holds no sample i.
[[nodiscard]] inline std::optional<std::int64_t> sampleAt(const TraceAnalogBuffers& channel,
                                                          std::int64_t i) noexcept {
    return channel.visitSamples(std::optional<std::int64_t>(), [i](auto all) -> std::optional<std::int64_t> {
        if (i < 0 || static_cast<std::uint64_t>(i) >= all.size()) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(all[static_cast<std::size_t>(i)]);
    });
}

[[nodiscard]] constexpr bool isUnsignedElement(std::int32_t code) noexcept {
    const auto e = sampleElementOf(code);
    return e == SampleElement::UInt16 || e == SampleElement::UInt32 || e == SampleElement::UInt8;
}

// The lowest and highest value of an element type; a number that names none counts as 32-bit signed.
[[nodiscard]] constexpr std::int64_t lowestOf(std::int32_t code) noexcept {
    const auto e = sampleElementOf(code);
    if (!e) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return withSampleType(*e, []<typename T>(T) { return std::int64_t{std::numeric_limits<T>::min()}; });
}

[[nodiscard]] constexpr std::int64_t highestOf(std::int32_t code) noexcept {
    const auto e = sampleElementOf(code);
    if (!e) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return withSampleType(*e, []<typename T>(T) { return std::int64_t{std::numeric_limits<T>::max()}; });
}

} // namespace wavomat
