#include "convert/value_text.h"

#include "convert/word_math.h"
#include "kestrom/convert.h"
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

namespace kestrom {

namespace {

constexpr std::size_t wholeDigits = 6;      // zero template of a value without decimals
constexpr std::size_t wholeDigitsPoint = 7; // zero template's whole part of a value with decimals
constexpr std::size_t compactWidth = 7;     // field of the compact text

std::size_t padding(std::size_t length, std::size_t width) noexcept {
    return length < width ? width - length : 0;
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
    // The digits are cut, not rounded, to the decimals: one more decimal is formatted and dropped. They
    // are formatted on the stack, as every code of a file passes here several times.
    char buf[512]; // the widest finite double with the most decimals fits
    const double magnitude = std::fabs(value);
    std::string_view digits = "0";
    if (decimals == 0 && magnitude < 1e15 && magnitude == std::trunc(magnitude)) {
        // Most values are whole numbers, whose decimals are all zeros: the integer form gives the same
        // whole part at a fraction of the cost.
        digits = std::string_view(
            buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(magnitude)).ptr);
    } else if (const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed,
                                              decimals == 0 ? 6 : decimals + 1);
               res.ec == std::errc()) {
        digits = std::string_view(buf, res.ptr);
    }
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction =
        decimals == 0 ? std::string_view() : digits.substr(point + 1, static_cast<std::size_t>(decimals));
    const std::string_view sign = value < 0.0 ? "-" : "";

    std::string text;
    if (mode == ValueTextMode::Padded) {
        text += sign;
        text.append(padding(whole.size(), decimals == 0 ? wholeDigits : wholeDigitsPoint), '0');
        text += whole;
    } else {
        // A whole number: a negative value whose whole part is 0 prints as 0.
        const std::string_view shownSign = decimals == 0 && whole == "0" ? std::string_view() : sign;
        const std::size_t width =
            decimals == 0 ? compactWidth
                          : compactWidth - std::min(compactWidth, static_cast<std::size_t>(decimals) + 1);
        text.append(padding(shownSign.size() + whole.size(), width), ' ');
        text += shownSign;
        text += whole;
    }
    if (decimals != 0) {
        text += '.';
        text += fraction;
    }
    return text;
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
