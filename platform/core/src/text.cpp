/*
 * Text helpers that do not depend on the locale: cutting and checking UTF-8, comparing and
 * converting the case of ASCII letters, and turning numbers into text and back. The parsers come
 * in two kinds. parseInteger, parseDouble and parseHexNumber want the whole trimmed text to be a
 * number and return nullopt otherwise, while the parseLeading functions read as far as the number
 * goes and return 0 when there is none. The cutting functions step through the text with
 * utf8CharacterAt, so a well-formed character is kept or dropped as a whole.
 */
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>

namespace plat {

namespace {

// Number of bytes a UTF-8 lead byte announces; 1 for continuation or invalid bytes.
std::size_t utf8SequenceLength(unsigned char lead) noexcept {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;
}

bool isBlank(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char lowerAscii(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

template <typename T>
std::string toChars(T v, int base) {
    // 32 bytes hold any 64-bit value in base 10 or 16, the bases used here; base 2 could need 64
    // digits.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, base);
    return std::string(buf, res.ptr);
}

// width is a minimum: longer text is not cut, and a width of 0 or less adds nothing.
std::string padLeft(std::string s, int width) {
    if (width > 0 && s.size() < static_cast<std::size_t>(width)) {
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    }
    return s;
}

// The longest leading decimal number of s when it is plain digits with at most one point, no exponent
// and at most 15 digits; nullopt for any other text. Such digits make a whole number below 2^53 and a
// power of ten up to 10^15, both exact as doubles, and their one quotient is rounded correctly: the same
// double as the full conversion gives, without its cost for the short values of tables and files.
std::optional<double> shortDecimal(std::string_view s) noexcept {
    constexpr int kMaxDigits = 15;
    constexpr double kPowersOfTen[kMaxDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (const char c : s) {
        if (c >= '0' && c <= '9') {
            // Leading zeros count towards the limit as well, so a long run of them also goes to
            // the full conversion.
            if (count == kMaxDigits) {
                return std::nullopt;
            }
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++count;
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else if (c == 'e' || c == 'E') {
            return std::nullopt; // an exponent may follow
        } else {
            // Any other character ends the number, a second point included. "12.5kg" stops at k
            // with digits 125 and decimals 1, which gives 125 / 10 = 12.5.
            break;
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    return static_cast<double>(digits) / kPowersOfTen[decimals];
}

} // namespace

namespace {

// The bytes of the character at pos; a truncated or malformed sequence counts byte by byte.
std::size_t utf8CharacterAt(std::string_view s, std::size_t pos) noexcept {
    const std::size_t len = utf8SequenceLength(static_cast<unsigned char>(s[pos]));
    for (std::size_t i = 1; i < len; ++i) {
        if (pos + i >= s.size() || (static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return len;
}

} // namespace

// Returns the length in bytes of the longest prefix that fits without splitting a character. For
// "aé", 3 bytes long, a limit of 2 gives 1, since é would end at byte 3.
std::size_t utf8FitLength(std::string_view s, std::size_t maxBytes) noexcept {
    if (s.size() <= maxBytes) {
        return s.size();
    }
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t len = utf8CharacterAt(s, pos);
        if (pos + len > maxBytes) {
            break;
        }
        pos += len;
    }
    return pos;
}

// Takes a number of characters but returns bytes: the first 2 characters of "aéb" are 3 bytes
// long.
std::size_t utf8CharsLength(std::string_view s, std::size_t maxChars) noexcept {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < maxChars && pos < s.size(); ++n) {
        pos += utf8CharacterAt(s, pos);
    }
    return pos;
}

bool isValidUtf8(std::string_view s) noexcept {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t len = utf8SequenceLength(lead);
        if (len == 1) {
            // A length of 1 with the high bit set means a stray continuation byte or an invalid
            // lead.
            if (lead >= 0x80) {
                return false;
            }
            ++i;
            continue;
        }
        if (i + len > s.size()) {
            return false;
        }
        // The shift leaves just the payload bits of the lead byte: 5 for a length of 2, 4 for 3
        // and 3 for 4.
        std::uint32_t cp = lead & (0x7Fu >> len);
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (c & 0x3Fu);
        }
        constexpr std::uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses code points written longer than needed, those above the Unicode range and the
        // surrogates. C0 80 decodes to 0, below the 0x80 that two bytes must reach; ED A0 80
        // decodes to 0xD800.
        if (cp < kMinimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += len;
    }
    return true;
}

// Cuts src at a character boundary to leave room for the NUL and returns the bytes copied without
// it. An empty dst gets nothing, not even the NUL.
std::size_t copyBounded(std::span<char> dst, std::string_view src) noexcept {
    if (dst.empty()) {
        return 0;
    }
    const std::size_t n = utf8FitLength(src, dst.size() - 1);
    if (n > 0) { // an empty view may carry a null pointer, which memcpy must not get
        std::memcpy(dst.data(), src.data(), n);
    }
    dst[n] = '\0';
    return n;
}

// Without a NUL the view covers the whole buffer. It refers to the buffer itself, so it must not
// outlive it.
std::string_view bufferText(std::span<const char> buf) noexcept {
    const auto end = std::find(buf.begin(), buf.end(), '\0');
    return std::string_view(buf.data(), static_cast<std::size_t>(end - buf.begin()));
}

bool iequals(std::string_view a, std::string_view b) noexcept {
    return icompare(a, b) == 0;
}

int icompare(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char ca = lowerAscii(a[i]);
        const char cb = lowerAscii(b[i]);
        if (ca != cb) {
            // Compared as unsigned so that bytes from 0x80 up sort after ASCII even where char is
            // signed.
            return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

std::string toUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

std::string toLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string_view trim(std::string_view s) noexcept {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Each line-end character becomes its own space, so the length stays the same and "\r\n" turns
// into two spaces.
std::string oneLine(std::string_view s) {
    std::string out(s);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

std::string formatInt(long long v) {
    return toChars(v, 10);
}

// formatHex(255, 4) gives "00FF".
std::string formatHex(unsigned long long v, int width) {
    return toUpperAscii(formatHexLower(v, width));
}

std::string formatHexLower(unsigned long long v, int width) {
    return padLeft(toChars(v, 16), width);
}

std::string formatFixed(double v, int decimals) {
    // Large enough for the longest result: sign, 309 digits of the largest double, point and the
    // 60 decimals allowed by the clamp make 371 characters.
    char buf[512];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, std::clamp(decimals, 0, 60));
    if (res.ec != std::errc()) {
        return "0";
    }
    return std::string(buf, res.ptr);
}

std::optional<long long> parseInteger(std::string_view s) noexcept {
    s = trim(s);
    // from_chars accepts a minus but no plus, so the plus is taken off first.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    long long v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // The pointer check refuses trailing text such as "12x"; a value too large for long long
    // arrives as an error code.
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> parseDouble(std::string_view s) noexcept {
    s = trim(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    double v = 0;
    // This format also accepts "inf" and "nan", so a caller that needs a finite number must check
    // for it.
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

long long parseLeadingInt64(std::string_view s) noexcept {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const int d = s[i] - '0';
        // Tested before multiplying, because signed overflow is undefined. At v =
        // 922337203685477580 a next digit of 7 still fits and an 8 saturates. The same branch
        // yields LLONG_MIN for negative text, so the negation at the end only sees values up to
        // LLONG_MAX.
        if (v > LLONG_MAX / 10 || (v == LLONG_MAX / 10 && d > LLONG_MAX % 10)) {
            return negative ? LLONG_MIN : LLONG_MAX;
        }
        v = v * 10 + d;
    }
    return negative ? -v : v;
}

int parseLeadingInt(std::string_view s) noexcept {
    // Clamped while still 64 bits wide; casting first would wrap large values instead of
    // saturating them.
    return static_cast<int>(std::clamp<long long>(parseLeadingInt64(s), INT_MIN, INT_MAX));
}

std::optional<unsigned long long> parseHexNumber(std::string_view s, std::size_t maxDigits) noexcept {
    s = trim(s);
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
    }
    constexpr std::size_t kMostDigits = 16;
    // 16 digits fill 64 bits exactly, so the shifts below push nothing out, whatever maxDigits
    // allows. The 0x prefix does not count as digits, but leading zeros do.
    if (s.empty() || s.size() > std::min(maxDigits, kMostDigits)) {
        return std::nullopt;
    }
    unsigned long long v = 0;
    for (const char c : s) {
        const int d = hexDigitValue(c);
        if (d < 0) {
            return std::nullopt;
        }
        v = (v << 4) | static_cast<unsigned long long>(d);
    }
    return v;
}

// Skips neither blanks nor a 0x prefix; the digits must start at the first character.
long long parseLeadingHex(std::string_view s) noexcept {
    unsigned long long v = 0;
    for (const char c : s) {
        const int d = hexDigitValue(c);
        if (d < 0) {
            break;
        }
        // Up to this limit one more digit still fits: 0x07FFFFFFFFFFFFFF followed by F is exactly
        // LLONG_MAX.
        if (v > (static_cast<unsigned long long>(LLONG_MAX) >> 4)) {
            return LLONG_MAX;
        }
        v = (v << 4) | static_cast<unsigned long long>(d);
    }
    return static_cast<long long>(v);
}

double parseLeadingDouble(std::string_view s) noexcept {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
        ++i;
    }
    s.remove_prefix(i);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // The sign is already consumed, and from_chars would accept another minus, reading "--5" as a
    // number. Such text gives 0 instead.
    if (!s.empty() && s.front() == '-') {
        return 0.0;
    }
    // Short plain decimals end here; exponents, more than 15 digits and words such as "inf" go on
    // to from_chars.
    if (const auto v = shortDecimal(s)) {
        return negative ? -*v : *v;
    }
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec != std::errc() && res.ec != std::errc::result_out_of_range) {
        return 0.0;
    }
    return negative ? -v : v;
}

} // namespace plat
