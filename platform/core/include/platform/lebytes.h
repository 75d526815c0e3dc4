// Little-endian numbers at fixed offsets of byte buffers: the layouts of the files and blocks that leave
// the program. A record's codec names each field's offset once and stores or loads it here, so that no
// layout depends on how the compiler packs a struct.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace plat::le {

template <typename T>
concept Number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> &&
                 (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);

namespace detail {

template <std::size_t Size>
struct UnsignedOf;
template <>
struct UnsignedOf<1> {
    using type = std::uint8_t;
};
template <>
struct UnsignedOf<2> {
    using type = std::uint16_t;
};
template <>
struct UnsignedOf<4> {
    using type = std::uint32_t;
};
template <>
struct UnsignedOf<8> {
    using type = std::uint64_t;
};

} // namespace detail

// Writes value at offset; the caller's layout guarantees offset + sizeof(T) <= bytes.size().
template <Number T>
void store(std::span<std::uint8_t> bytes, std::size_t offset, T value) noexcept {
    using U = typename detail::UnsignedOf<sizeof(T)>::type;
    const auto bits = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

template <Number T>
[[nodiscard]] T load(std::span<const std::uint8_t> bytes, std::size_t offset) noexcept {
    using U = typename detail::UnsignedOf<sizeof(T)>::type;
    if constexpr (std::endian::native == std::endian::little) {
        // One plain load: the byte loop below is not always merged into one, and sample copies live on it.
        U bits{};
        std::memcpy(&bits, bytes.data() + offset, sizeof(T));
        return std::bit_cast<T>(bits);
    }
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bits = static_cast<U>(bits | (static_cast<U>(bytes[offset + i]) << (8 * i)));
    }
    return std::bit_cast<T>(bits);
}

// Arrays of numbers, element after element.
template <Number T, std::size_t N>
void store(std::span<std::uint8_t> bytes, std::size_t offset, const std::array<T, N>& values) noexcept {
    for (std::size_t i = 0; i < N; ++i) {
        store(bytes, offset + i * sizeof(T), values[i]);
    }
}

template <Number T, std::size_t N>
void load(std::span<const std::uint8_t> bytes, std::size_t offset, std::array<T, N>& values) noexcept {
    for (std::size_t i = 0; i < N; ++i) {
        values[i] = load<T>(bytes, offset + i * sizeof(T));
    }
}

} // namespace plat::le
