/*
 * Fills a format text with values only once its conversions have proved to match them in number,
 * order and kind. formatConversions reduces the format to a string of kind letters; fillChecked
 * builds the same from the values, compares the two, and then fills the format or falls back to
 * the plain values. Both walk the format through conversionAt, so they agree on where each
 * conversion ends.
 */
#include "trace/scope/checkedformat.h"

#include "platform/text.h"

#include <algorithm>
#include <limits>

namespace drovane {

namespace {

// The conversion starting at format[at] (the character after '%'): its kind and its length.
struct Conversion {
    char kind = '?';
    std::size_t length = 1;
};

// A '%' at the very end gives '?' with length 0. No value has the kind '?', so a single "%5d" or
// "%n" makes the whole format count as not matching.
Conversion conversionAt(std::string_view format, std::size_t at) {
    const std::string_view rest = format.substr(at);
    if (rest.starts_with('%')) {
        return {'%', 1};
    }
    if (rest.starts_with('d')) {
        return {'d', 1};
    }
    if (rest.starts_with("ld")) {
        return {'d', 2};
    }
    if (rest.starts_with('s')) {
        return {'s', 1};
    }
    return {'?', rest.empty() ? 0U : 1U};
}

std::string valueText(const FormatValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        // Larger numbers stop at the 32-bit limits: 5000000000 goes out as 2147483647.
        constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
        return plat::formatInt(std::clamp(*number, kMin, kMax));
    }
    return std::string(std::get<std::string_view>(value));
}

char kindOf(const FormatValue& value) {
    return std::holds_alternative<std::int64_t>(value) ? 'd' : 's';
}

} // namespace

std::string formatConversions(std::string_view format) {
    std::string kinds;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            continue;
        }
        const Conversion c = conversionAt(format, i + 1);
        if (c.kind != '%') {
            kinds.push_back(c.kind);
        }
        i += c.length;
    }
    return kinds;
}

std::string fillChecked(std::string_view format, std::span<const FormatValue> values) {
    std::string expected;
    std::transform(values.begin(), values.end(), std::back_inserter(expected), kindOf);
    std::string out;
    if (formatConversions(format) != expected) {
        // For the values 7 and "U" with the format "%s=%d", "sd" differs from "ds", so the result
        // is "7,U" and a line end.
        for (std::size_t i = 0; i < values.size(); ++i) {
            out += (i == 0 ? "" : ",") + valueText(values[i]);
        }
        out += '\n';
        return out;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out.push_back(format[i]);
            continue;
        }
        const Conversion c = conversionAt(format, i + 1);
        // The match above guarantees a value for each conversion, and "%%" uses none up. Inserted
        // text is not scanned again, so a '%' inside a value stays as it is.
        out += c.kind == '%' ? std::string("%") : valueText(values[next++]);
        i += c.length;
    }
    return out;
}

} // namespace drovane
