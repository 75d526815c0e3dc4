#include "convert/value_text.h"

#include "convert/word_math.h"
#include "kestrom/convert.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kestrom {

namespace {

constexpr std::size_t wholeDigits = 6;      // zero template of a value without decimals
constexpr std::size_t wholeDigitsPoint = 7; // zero template's whole part of a value with decimals
constexpr std::size_t compactWidth = 7;     // field of the compact text

std::string padLeft(std::string s, std::size_t width, char fill) {
    if (s.size() < width) {
        s.insert(0, width - s.size(), fill);
    }
    return s;
}

} // namespace

std::optional<std::string> fileValueText(double value, unsigned short dispFlags, ValueTextMode mode) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    if (convert::flagHex(dispFlags)) {
        const std::uint16_t word = convert::truncatedWord(value);
        return mode == ValueTextMode::Compact ? plat::formatHex(word) + "h"
                                              : "  " + plat::formatHex(word, 4) + "h";
    }
    const int decimals = convert::flagDecimals(dispFlags);
    // The digits are cut, not rounded, to the decimals: one more decimal is formatted and dropped.
    std::string digits = plat::formatFixed(std::fabs(value), decimals == 0 ? 6 : decimals + 1);
    const std::size_t point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    const std::string fraction =
        decimals == 0 ? std::string() : digits.substr(point + 1, static_cast<std::size_t>(decimals));
    const std::string sign = value < 0.0 ? "-" : "";

    if (mode == ValueTextMode::Padded) {
        if (decimals == 0) {
            return sign + padLeft(whole, wholeDigits, '0');
        }
        return sign + padLeft(whole, wholeDigitsPoint, '0') + "." + fraction;
    }
    if (decimals == 0) {
        // A whole number: a negative value whose whole part is 0 prints as 0.
        return padLeft((whole == "0" ? "" : sign) + whole, compactWidth, ' ');
    }
    const std::size_t wholeWidth =
        compactWidth - std::min(compactWidth, static_cast<std::size_t>(decimals) + 1);
    return padLeft(sign + whole, wholeWidth, ' ') + "." + fraction;
}

namespace convert {

std::string shortValueText(double value, unsigned flags) {
    if (flagHex(flags)) {
        constexpr double low = std::numeric_limits<std::int32_t>::min();
        constexpr double high = std::numeric_limits<std::int32_t>::max();
        const double whole = std::isfinite(value) ? std::clamp(std::trunc(value), low, high) : 0.0;
        return "0x" + plat::formatHex(static_cast<std::uint32_t>(static_cast<std::int32_t>(whole)));
    }
    return plat::formatFixed(value, std::min(flagDecimals(flags), 5));
}

} // namespace convert

} // namespace kestrom
