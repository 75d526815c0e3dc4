/*
 * Packs a value into a word as a magnitude and a two-bit scale field, and unpacks it again by a
 * format that supplies mask, shift and exponents. The signed pair handles the sign bit itself and
 * leaves the rest to the unsigned pair.
 */
#include "convert/scaled_word.h"

#include "convert/word_math.h"

#include <cmath>

namespace kestrom::convert {

ScaledReading readScaledWord(const ScaledWordFormat& format, std::uint16_t word) noexcept {
    const auto field = static_cast<std::size_t>((word >> format.scaleShift) & 3U);
    const int exponent = format.readExponents.at(field);
    return {applyScale(static_cast<double>(word & format.magnitudeMask), exponent), exponent};
}

namespace {

// The first scale field whose limit the value is below; the last written field otherwise.
std::size_t chooseField(const ScaledWordFormat& format, double value) noexcept {
    std::size_t field = 0;
    const auto last = static_cast<std::size_t>(format.writeScales - 1);
    // The negated comparison sends NaN to the last field. A negative value is below the first
    // limit and gets field 0, whatever its size.
    while (field < last && !(value < powerOfTen(format.readExponents.at(field) + format.limitDigits))) {
        ++field;
    }
    return field;
}

} // namespace

ScaledWriting writeScaledWord(const ScaledWordFormat& format, double value) noexcept {
    const std::size_t field = chooseField(format, value);
    const int exponent = format.readExponents.at(field);
    const std::uint32_t magnitude = clampedMagnitude(removeScale(value, exponent), format.magnitudeMask);
    const auto word = static_cast<std::uint16_t>(magnitude | (field << format.scaleShift));
    return {word, exponent};
}

SignedReading readSignAndScale(std::uint16_t word) noexcept {
    const ScaledReading r = readScaledWord(signAndScaleFormat, word);
    // A zero magnitude ignores the sign bit, which avoids a negative zero.
    const bool negative = (word & signBit) != 0 && r.value != 0.0;
    return {negative ? -r.value : r.value, r.exponent};
}

ScaledWriting writeSignAndScale(double value) noexcept {
    // The scale is chosen from the magnitude, so -50 and 50 differ only in the sign bit.
    const ScaledWriting w = writeScaledWord(signAndScaleFormat, std::fabs(value));
    return {static_cast<std::uint16_t>(w.word | (value < 0.0 ? signBit : 0U)), w.exponent};
}

} // namespace kestrom::convert
