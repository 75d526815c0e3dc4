/*
 * Turns doubles into 16-bit words and bounded magnitudes, and scales numbers by powers of ten. A
 * word conversion rounds if asked, cuts to a whole number, saturates to 64 bits and then keeps the
 * low 16 bits, so large numbers wrap. Magnitudes for narrower fields are clamped instead.
 */
#include "convert/word_math.h"

#include <array>
#include <cmath>
#include <limits>

namespace kestrom::convert {

namespace {

// The whole number v as a 64-bit integer, held to that range (a cast beyond it is undefined).
std::int64_t saturatedInteger(double v) noexcept {
    if (!std::isfinite(v)) {
        return 0;
    }
    constexpr double limit = 9223372036854775808.0; // 2^63
    // 2^63 is exact as a double but one above the largest 64-bit integer, so equality must
    // saturate here too; the lower limit itself still fits the cast.
    if (v >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (v < -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(v);
}

constexpr std::array<double, 7> powers{1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};

} // namespace

double roundHalfAway(double v) noexcept {
    return std::round(v);
}

std::uint16_t truncatedWord(double v) noexcept {
    // Masking the unsigned form keeps the two's-complement bits: -1 gives 0xFFFF and 65537 gives
    // 1.
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(saturatedInteger(std::trunc(v))) & 0xFFFFU);
}

std::uint16_t roundedWord(double v) noexcept {
    return truncatedWord(roundHalfAway(v));
}

std::uint32_t clampedMagnitude(double v, std::uint32_t maxMagnitude) noexcept {
    const double r = roundHalfAway(v);
    if (!(r > 0.0)) { // negative, zero or not a number
        return 0;
    }
    if (r >= static_cast<double>(maxMagnitude)) {
        return maxMagnitude;
    }
    return static_cast<std::uint32_t>(r);
}

double powerOfTen(int e) noexcept {
    const auto i = static_cast<std::size_t>(e < 0 ? -e : e);
    const double p = powers.at(i);
    return e < 0 ? 1.0 / p : p;
}

double applyScale(double magnitude, int e) noexcept {
    return e < 0 ? magnitude / powerOfTen(-e) : magnitude * powerOfTen(e);
}

double removeScale(double value, int e) noexcept {
    return e < 0 ? value * powerOfTen(-e) : value / powerOfTen(e);
}

} // namespace kestrom::convert
