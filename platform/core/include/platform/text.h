// Text and number helpers shared by every layer. Plain C++: no Qt, no locale dependence.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace plat {

// Length of the longest prefix of s with at most maxBytes bytes that does not end inside a
// UTF-8 character. Bytes that are not valid UTF-8 count as single characters.
[[nodiscard]] std::size_t utf8FitLength(std::string_view s, std::size_t maxBytes) noexcept;

// Length in bytes of the first maxChars characters of s (all of s when it has fewer). Bytes that are not
// valid UTF-8 count as single characters, as in utf8FitLength.
[[nodiscard]] std::size_t utf8CharsLength(std::string_view s, std::size_t maxChars) noexcept;

// True when s is well-formed UTF-8 (no stray continuation bytes, no overlong forms, no surrogates).
[[nodiscard]] bool isValidUtf8(std::string_view s) noexcept;

// Copies src into the fixed buffer dst, cut to dst.size() - 1 bytes on a character boundary, and
// terminates it. Returns the number of bytes copied; an empty dst is left untouched.
std::size_t copyBounded(std::span<char> dst, std::string_view src) noexcept;

template <std::size_t N>
std::size_t copyBounded(char (&dst)[N], std::string_view src) noexcept {
    return copyBounded(std::span<char>(dst, N), src);
}

// The text of a fixed, possibly unterminated buffer up to its first NUL.
[[nodiscard]] std::string_view bufferText(std::span<const char> buf) noexcept;

template <std::size_t N>
[[nodiscard]] std::string_view bufferText(const char (&buf)[N]) noexcept {
    return bufferText(std::span<const char>(buf, N));
}

// ASCII case-insensitive comparison (the profile files' and file names' rule).
[[nodiscard]] bool iequals(std::string_view a, std::string_view b) noexcept;
[[nodiscard]] int icompare(std::string_view a, std::string_view b) noexcept;
[[nodiscard]] std::string toUpperAscii(std::string_view s);
[[nodiscard]] std::string toLowerAscii(std::string_view s);

// Blanks (space and tab) and line-end characters removed from both ends.
[[nodiscard]] std::string_view trim(std::string_view s) noexcept;

// s with every CR and LF made a blank: a text that a file line holds must not break the line apart.
[[nodiscard]] std::string oneLine(std::string_view s);

// Numbers as text in the "C" locale whatever the process locale is.
[[nodiscard]] std::string formatInt(long long v);                              // "%d"
[[nodiscard]] std::string formatHex(unsigned long long v, int width = 0);      // "%X", "%04X" with width 4
[[nodiscard]] std::string formatHexLower(unsigned long long v, int width = 0); // "%x"
[[nodiscard]] std::string formatFixed(double v, int decimals);                 // "%.*f"

// Strict parses: the whole text (blanks around it allowed) must be the number.
[[nodiscard]] std::optional<long long> parseInteger(std::string_view s) noexcept;
[[nodiscard]] std::optional<double> parseDouble(std::string_view s) noexcept;

// The C library's atoi rule: leading blanks, an optional sign, decimal digits up to the first
// non-digit; no digits gives 0. The result saturates at the int range.
[[nodiscard]] int parseLeadingInt(std::string_view s) noexcept;

// Same rule with the range of long long (saturating).
[[nodiscard]] long long parseLeadingInt64(std::string_view s) noexcept;

// Strict hexadecimal: the whole text (blanks around it allowed) is one to maxDigits hexadecimal digits
// (at most 16), after an optional "0x" or "0X".
[[nodiscard]] std::optional<unsigned long long> parseHexNumber(std::string_view s,
                                                               std::size_t maxDigits = 16) noexcept;

// Leading hexadecimal digits (no prefix, no sign), saturating at LLONG_MAX; none gives 0.
[[nodiscard]] long long parseLeadingHex(std::string_view s) noexcept;

// Value of a hexadecimal digit, or -1 for any other character.
[[nodiscard]] constexpr int hexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The C library's atof rule in the "C" locale: the longest leading decimal number; none gives 0.
[[nodiscard]] double parseLeadingDouble(std::string_view s) noexcept;

} // namespace plat
