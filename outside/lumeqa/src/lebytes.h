// 16-bit little-endian words in the callers' byte buffers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lumeqa {

[[nodiscard]] inline std::uint16_t getLittleEndian(const std::uint8_t* bytes, std::size_t at) noexcept {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline void putLittleEndian(std::uint8_t* bytes, std::size_t at, std::uint16_t value) noexcept {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace lumeqa
