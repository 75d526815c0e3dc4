// Timing of a serial line: how long characters and frames take on the wire.
#pragma once

#include <chrono>
#include <cstddef>

namespace rtu {

class LineTiming {
public:
    // bitsPerChar: start bit, 8 data bits, parity bit and stop bits (11 for 8E1 and 8N2).
    LineTiming(int baud, int bitsPerChar) noexcept : baud_(baud), bitsPerChar_(bitsPerChar) {}

    // The framing of a line: 8 data bits with the given parity ('N', 'E', 'O') and stop bits.
    [[nodiscard]] static LineTiming of(int baud, char parity, int stopBits) noexcept;

    [[nodiscard]] int baud() const noexcept { return baud_; }
    [[nodiscard]] int bitsPerChar() const noexcept { return bitsPerChar_; }
    [[nodiscard]] std::chrono::nanoseconds charTime() const noexcept;
    [[nodiscard]] std::chrono::nanoseconds wireTime(std::size_t bytes) const noexcept;
    // The silence between frames: 3.5 character times, fixed at 1.75 ms above 19,200 baud.
    [[nodiscard]] std::chrono::nanoseconds interFrameSilence() const noexcept;

private:
    int baud_;
    int bitsPerChar_;
};

} // namespace rtu
