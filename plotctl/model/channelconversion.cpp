/*
 * Reads a conversion text by consuming it from the front. Two small readers take a number or one
 * expected character off the view, and leave it untouched when it does not match. The parser
 * chains them and stores each field as soon as its number is read, so a text that breaks off keeps
 * what came before.
 */
#include "channelconversion.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace wavomat {

namespace {

// The C library's "%ld" on a 32-bit long: blanks, an optional sign, at least one digit; saturating.
std::optional<std::int32_t> takeNumber(std::string_view& s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t digits = i;
    std::int64_t v = 0;
    constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        // Capping at 2147483648 in every round prevents 64-bit overflow on long digit strings and
        // still lets a minus sign reach the smallest 32-bit value.
        v = std::min(v * 10 + (s[i] - '0'), kCap);
        ++i;
    }
    if (i == digits) {
        return std::nullopt;
    }
    s.remove_prefix(i);
    v = negative ? -v : v;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool takeChar(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) {
        return false;
    }
    s.remove_prefix(1);
    return true;
}

} // namespace

ChannelConversion parseConversion(std::string_view text) noexcept {
    ChannelConversion c;
    const auto read = [&]() -> bool {
        const auto gain = takeNumber(text);
        if (!gain) {
            return false;
        }
        c.gain = *gain;
        if (!takeChar(text, '/')) {
            return false;
        }
        const auto divisor = takeNumber(text);
        if (!divisor) {
            return false;
        }
        c.divisor = *divisor;
        // The minus is a separator here: "10/4-2:1" gives offset 2, and "10/4--2:1" gives -2.
        if (takeChar(text, '-')) {
            const auto offset = takeNumber(text);
            if (!offset) {
                return false;
            }
            c.offset = *offset;
        }
        if (!takeChar(text, ':')) {
            return false;
        }
        const auto decimals = takeNumber(text);
        if (decimals) {
            c.decimals = *decimals;
        }
        return true;
    };
    static_cast<void>(read());
    // Applied after an incomplete read too, so the divisor can be divided by whatever the text.
    if (c.divisor == 0) {
        c.divisor = 1;
    }
    return c;
}

} // namespace wavomat
