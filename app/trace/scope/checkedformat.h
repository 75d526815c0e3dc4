// Texts from the language library used as formats: their conversions ("%d", "%ld", "%s", and "%%" for a
// percent sign) are matched against the values in order and by kind before anything is filled in. A text
// whose conversions do not match (another count, a number where a text stands, "%n", a width) is not
// used: the values are then written plainly, separated by commas, with a line end. Nothing here is ever
// handed to printf.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace drovane {

// A number goes out as a 32-bit integer ("%ld" included), a text as it stands.
using FormatValue = std::variant<std::int64_t, std::string_view>;

// The conversions of format in order, one character each: 'd' for "%d" and "%ld", 's' for "%s"; '?' for
// any other conversion.
[[nodiscard]] std::string formatConversions(std::string_view format);

// format with its conversions filled from values, or the plain values when they do not match.
[[nodiscard]] std::string fillChecked(std::string_view format, std::span<const FormatValue> values);

} // namespace drovane
