// Arithmetic shared by the attribute codings: 16-bit words, rounding, scales of ten and display data.
#pragma once

#include <cstdint>

namespace kestrom::convert {

// The transfer word read as a two's-complement number.
[[nodiscard]] constexpr double signedWord(std::uint16_t word) noexcept {
    return static_cast<double>(static_cast<std::int16_t>(word));
}

// Rounding rule of every rounded conversion: to the nearest whole number, exact halves away from zero
// (2.5 gives 3, -2.5 gives -3, 0.125 * 100 gives 13).
[[nodiscard]] double roundHalfAway(double v) noexcept;

// The low 16 bits of the whole part of v (a word written keeps the low bits of a number too large
// for it). A value that is not a finite number gives 0.
[[nodiscard]] std::uint16_t truncatedWord(double v) noexcept;

// The low 16 bits of v rounded by roundHalfAway.
[[nodiscard]] std::uint16_t roundedWord(double v) noexcept;

// v rounded by roundHalfAway and held to 0..maxMagnitude: a negative or non-finite value gives 0, a
// value too large for the field its largest magnitude, so that it never spills into other bits.
[[nodiscard]] std::uint32_t clampedMagnitude(double v, std::uint32_t maxMagnitude) noexcept;

// 10 to the power e (e from -3 to 6), and a number scaled by it. Negative exponents divide by the
// power of ten, so that a word of 1234 with scale 0.01 reads exactly as the decimal 12.34.
[[nodiscard]] double powerOfTen(int e) noexcept;
[[nodiscard]] double applyScale(double magnitude, int e) noexcept;
[[nodiscard]] double removeScale(double value, int e) noexcept;

// Display data that an attribute implies.
struct Display {
    int decimals = 0;
    double step = 1.0;
    bool hex = false;
    bool isSigned = false;

    // Bit 0 defined, bit 1 hexadecimal, bit 2 signed, bits 8..11 decimals.
    [[nodiscard]] std::uint16_t flags() const noexcept {
        return static_cast<std::uint16_t>(1U | (hex ? 2U : 0U) | (isSigned ? 4U : 0U) |
                                          ((static_cast<unsigned>(decimals) & 0xFU) << 8));
    }
};

// Decimals held in display flags.
[[nodiscard]] constexpr int flagDecimals(unsigned flags) noexcept {
    return static_cast<int>((flags >> 8) & 0xFU);
}
[[nodiscard]] constexpr bool flagHex(unsigned flags) noexcept {
    return (flags & 2U) != 0;
}

} // namespace kestrom::convert
