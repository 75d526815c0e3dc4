// Modbus RTU framing: the CRC and whole frames.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace rtu {

// Modbus CRC-16 (initial 0xFFFF, reflected polynomial 0xA001).
[[nodiscard]] std::uint16_t crc16(std::span<const std::uint8_t> bytes) noexcept;

// [station][pdu...][CRC low][CRC high].
[[nodiscard]] std::vector<std::uint8_t> buildFrame(std::uint8_t station, std::span<const std::uint8_t> pdu);

// True when the frame's last two bytes are the CRC of the rest (and it has at least four bytes).
[[nodiscard]] bool hasValidCrc(std::span<const std::uint8_t> frame) noexcept;

// The PDU of a frame: everything between the station byte and the CRC.
[[nodiscard]] std::span<const std::uint8_t> pduOf(std::span<const std::uint8_t> frame) noexcept;

} // namespace rtu
