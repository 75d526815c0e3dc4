/*
 * Builds and checks serial-line frames: a station byte, the PDU, then a CRC-16 over both with its
 * low byte first. buildFrame and hasValidCrc share crc16, so the two ends agree on coverage and
 * byte order; pduOf only cuts and does not check the CRC.
 */
#include "rtu/rtuframe.h"

namespace rtu {

std::uint16_t crc16(std::span<const std::uint8_t> bytes) noexcept {
    std::uint16_t crc = 0xFFFF;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                                 : static_cast<std::uint16_t>(crc >> 1);
        }
    }
    return crc;
}

std::vector<std::uint8_t> buildFrame(std::uint8_t station, std::span<const std::uint8_t> pdu) {
    std::vector<std::uint8_t> frame;
    frame.reserve(pdu.size() + 3);
    frame.push_back(station);
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    const std::uint16_t crc = crc16(frame);
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

bool hasValidCrc(std::span<const std::uint8_t> frame) noexcept {
    // Four bytes are the least a frame can have: station, function and two CRC bytes.
    if (frame.size() < 4) {
        return false;
    }
    const std::uint16_t crc = crc16(frame.first(frame.size() - 2));
    return frame[frame.size() - 2] == (crc & 0xFF) && frame[frame.size() - 1] == (crc >> 8);
}

// The result is a view into the frame's own bytes, so it must not outlive them.
std::span<const std::uint8_t> pduOf(std::span<const std::uint8_t> frame) noexcept {
    return frame.size() < 3 ? std::span<const std::uint8_t>() : frame.subspan(1, frame.size() - 3);
}

} // namespace rtu
