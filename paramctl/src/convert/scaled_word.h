// Words that carry a magnitude and a scale of ten: the sign-and-scale word and the mantissa words.
#pragma once

#include <array>
#include <cstdint>

namespace kestrom::convert {

// Layout of one kind of scaled word: a magnitude in the low bits and a 2-bit scale field above it.
struct ScaledWordFormat {
    std::uint16_t magnitudeMask;      // 0x03FF (10 bits) or 0x3FFF (14 bits)
    unsigned scaleShift;              // position of the 2-bit scale field
    std::array<int, 4> readExponents; // scale (as a power of ten) of each scale field value
    int writeScales;                  // scale fields 0 .. writeScales - 1 are written
    int limitDigits; // a scale is written while the value is below 10^(exponent + limitDigits)
};

// The value of a word's magnitude and scale (never negative), and its scale as a power of ten.
struct ScaledReading {
    double value;
    int exponent;
};

// The word for a value and the scale chosen for it.
struct ScaledWriting {
    std::uint16_t word;
    int exponent;
};

[[nodiscard]] ScaledReading readScaledWord(const ScaledWordFormat& format, std::uint16_t word) noexcept;

// Picks the first scale whose limit the value is below (the last scale otherwise) and stores the
// rounded magnitude, held to the magnitude bits: a negative value gives 0.
[[nodiscard]] ScaledWriting writeScaledWord(const ScaledWordFormat& format, double value) noexcept;

// Sign-and-scale word: bit 15 sign, bits 10..11 scale 0.01, 0.1, 1, 10, bits 0..9 magnitude.
inline constexpr ScaledWordFormat signAndScaleFormat{0x03FF, 10, {-2, -1, 0, 1}, 4, 3};
inline constexpr std::uint16_t signBit = 0x8000;

struct SignedReading {
    double value;
    int exponent;
};
[[nodiscard]] SignedReading readSignAndScale(std::uint16_t word) noexcept;
// The magnitude of |value| with the sign bit set for a negative value.
[[nodiscard]] ScaledWriting writeSignAndScale(double value) noexcept;

} // namespace kestrom::convert
