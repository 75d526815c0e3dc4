/*
 * Holds the arithmetic and the text formatting behind a floating-point spinner. spinPositionRange
 * sets how many integer positions a range has, spinPlace maps a value onto them, and spinStep
 * moves the value itself without going through a position. The two formatters write the result
 * with a decimal point: one through std::to_chars, which ignores the locale, the other through
 * snprintf after checking the caller's format.
 */
#include "ui/controls/numspinrules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <locale.h>

namespace drovane {

namespace {

constexpr int kMaxPositionRange = 0x7FFF;

std::string toChars(double x, std::chars_format fmt, int precision) {
    std::array<char, 400> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, fmt, precision);
    return {buf.data(), res.ptr};
}

std::string general(double x) {
    return toChars(x, std::chars_format::general, 6);
}

void trimFraction(std::string& s) {
    // Without a point the zeros are part of the number: "100" must not become "1". With one,
    // "2.500" becomes "2.5" and "3.000" becomes "3".
    if (s.find('.') == std::string::npos) {
        return;
    }
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
}

// Length of one conversion for a double starting at format[at] == '%', or 0 when it is not one.
std::size_t doubleConversionLength(std::string_view format, std::size_t at) {
    std::size_t i = at + 1;
    while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos) {
        ++i;
    }
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])) != 0) {
        ++i;
    }
    if (i < format.size() && format[i] == '.') {
        ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])) != 0) {
            ++i;
        }
    }
    if (i < format.size() && format[i] == 'l') {
        ++i;
    }
    if (i < format.size() && std::string_view("eEfFgG").find(format[i]) != std::string_view::npos) {
        return i + 1 - at;
    }
    return 0;
}

} // namespace

std::optional<int> spinPositionRange(double minimum, double maximum, double delta) noexcept {
    if (delta == 0.0) {
        return std::nullopt;
    }
    const double steps = std::fabs((maximum - minimum) / delta);
    // Written as a negated comparison so that NaN and infinity also end here and never reach the
    // cast to int. A range 0..1 with delta 0.3 gives 3.33 steps, hence 3.
    if (!(steps < kMaxPositionRange)) {
        return kMaxPositionRange;
    }
    return static_cast<int>(steps);
}

std::optional<int> spinPlace(const SpinRange& range, double x) noexcept {
    // Equal limits would divide by zero below.
    if (range.maximum == range.minimum) {
        return std::nullopt;
    }
    if (x < range.minimum) {
        return 0;
    }
    if (x > range.maximum) {
        return range.positionRange;
    }
    const double share = (x - range.minimum) / (range.maximum - range.minimum);
    // Adding 0.5 before the truncation rounds to the nearest position: 14 in 10..20 with 4
    // positions gives 1.6 + 0.5, hence 2.
    return static_cast<int>(share * range.positionRange + 0.5);
}

double spinStep(const SpinRange& range, double value, int count) noexcept {
    const double next = value + count * range.delta;
    // Only the limit in the direction of the step is applied. In 0..100 with delta 1, a value of
    // 150 steps down to 149 but steps up to 100.
    return count < 0 ? std::max(next, range.minimum) : std::min(next, range.maximum);
}

std::string spinFormatValue(double x, int decimals, bool trim) {
    std::string text = general(x);
    if (decimals < 0) {
        return text;
    }
    // The six-digit general form decides the notation, then the number is written anew with the
    // wanted decimals: 1234567 with 2 decimals becomes "1.23e+06", and 2.5 with 3 becomes "2.500"
    // before trimming.
    const bool exponent = text.find('e') != std::string::npos;
    text = toChars(x, exponent ? std::chars_format::scientific : std::chars_format::fixed, decimals);
    if (!trim) {
        return text;
    }
    // The exponent is set aside so that its own zeros survive: "1.500e+10" becomes "1.5e+10".
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    trimFraction(mantissa);
    return e == std::string::npos ? mantissa : mantissa + text.substr(e);
}

std::optional<std::string> spinFormatExplicit(std::string_view format, double x) {
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        const std::size_t n = doubleConversionLength(format, i);
        if (n == 0) {
            return std::nullopt;
        }
        ++conversions;
        // The loop's own increment adds the last character of the conversion.
        i += n - 1;
    }
    if (conversions != 1) {
        return std::nullopt;
    }
    const std::string fmt(format);
    std::array<char, 512> buf{};
    // Whatever the process locale says, the buddy shows a decimal point '.'.
    const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    // uselocale changes the calling thread only. The previous locale has to be back in place
    // before the new one is freed, since a locale in use must not be freed.
    const locale_t previous = cLocale != nullptr ? uselocale(cLocale) : nullptr;
    // The format was checked above to take exactly one double.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int n = std::snprintf(buf.data(), buf.size(), fmt.c_str(), x);
#pragma GCC diagnostic pop
    if (cLocale != nullptr) {
        uselocale(previous);
        freelocale(cLocale);
    }
    if (n < 0) {
        return std::nullopt;
    }
    // snprintf returns the length it wanted to write, which may exceed the buffer: "%600f" returns
    // 600, and the text is cut to 511 characters.
    std::string text(buf.data(), std::min<std::size_t>(static_cast<std::size_t>(n), buf.size() - 1));
    return text;
}

} // namespace drovane
