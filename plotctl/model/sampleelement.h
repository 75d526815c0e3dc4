// The element types of an analog channel's samples, numbered as TraceMem#Dcl numbers them, with their
// width in memory and in a sample file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace wavomat {

enum class SampleElement : std::int32_t { Int16 = 0, Int32 = 1, Int8 = 2, UInt16 = 3, UInt32 = 4, UInt8 = 5 };

// The element type numbered code, or nullopt for a number that names none.
[[nodiscard]] constexpr std::optional<SampleElement> sampleElementOf(std::int32_t code) noexcept {
    if (code < 0 || code > static_cast<std::int32_t>(SampleElement::UInt8)) {
        return std::nullopt;
    }
    return static_cast<SampleElement>(code);
}

// Bytes of one sample.
[[nodiscard]] constexpr std::size_t widthOf(SampleElement e) noexcept {
    switch (e) {
    case SampleElement::Int8:
    case SampleElement::UInt8:
        return 1;
    case SampleElement::Int16:
    case SampleElement::UInt16:
        return 2;
    case SampleElement::Int32:
    case SampleElement::UInt32:
        return 4;
    }
    return 0;
}

// Calls f with a value of the C++ type of e (f(std::int16_t{}) for Int16, and so on) and returns its result.
template <typename F>
constexpr decltype(auto) withSampleType(SampleElement e, F&& f) {
    switch (e) {
    case SampleElement::Int16:
        return f(std::int16_t{});
    case SampleElement::Int32:
        return f(std::int32_t{});
    case SampleElement::Int8:
        return f(std::int8_t{});
    case SampleElement::UInt16:
        return f(std::uint16_t{});
    case SampleElement::UInt32:
        return f(std::uint32_t{});
    case SampleElement::UInt8:
        break;
    }
    return f(std::uint8_t{});
}

} // namespace wavomat
