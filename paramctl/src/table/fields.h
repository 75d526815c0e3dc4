// The field rules of the function-code tables, the single-definition file and the group lines.
//
// Short fields (numbers, values, short texts): leading blanks skipped, then characters up to the next
// comma or the next character below blank (every byte from 0x80 up counts as below blank), at most 255.
// A reader may let the newline count as an ordinary character instead (NewlineRule::Ordinary).
// Long fields (titles, help, units): every byte up to the next comma, so UTF-8 text and embedded line
// breaks pass through; one newline at the end of the field is removed.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace kestrom::table {

inline constexpr std::size_t kShortFieldMax = 255;
inline constexpr std::size_t kLongFieldMax = 5000;

// What a newline is to the short-field rule: a character below blank like any other, or an ordinary
// character that a field holds.
enum class NewlineRule : unsigned char { BelowBlank, Ordinary };

// One field taken from a text by the short-field rule.
struct ShortField {
    std::string_view field; // at most kShortFieldMax bytes
    std::size_t next = 0;   // position after the comma, or of the character that ended the field
    bool end = false;       // the text ended before a field (field empty)
};

// Below blank as the tables' readers compare: as a signed byte, so every byte from 0x80 up counts too.
[[nodiscard]] inline bool belowBlank(char c) noexcept {
    return static_cast<signed char>(c) < ' ';
}

// A character that ends a short field or, before any other, the text.
[[nodiscard]] inline bool endsShortField(char c, NewlineRule newline) noexcept {
    return belowBlank(c) && (c != '\n' || newline == NewlineRule::BelowBlank);
}

// Short-field rule at pos: a comma at pos, or blanks and then a comma, is an empty field; a character
// below blank (or the end of the text) before any other character ends the text. Inline: a record has
// a dozen such fields, and a call returning the result through memory costs more than taking the field.
[[nodiscard]] inline ShortField takeShortField(std::string_view text, std::size_t pos,
                                               NewlineRule newline = NewlineRule::BelowBlank) noexcept {
    ShortField out;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    if (pos >= text.size() || endsShortField(text[pos], newline)) {
        out.next = pos;
        out.end = true;
        return out;
    }
    // A comma here, also after blanks, gives an empty field: blanks alone do not end the text.
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ',' && !endsShortField(text[pos], newline)) {
        ++pos;
    }
    const std::size_t len = pos - start;
    out.field = text.substr(start, len < kShortFieldMax ? len : kShortFieldMax);
    out.next = (pos < text.size() && text[pos] == ',') ? pos + 1 : pos;
    return out;
}

// The short-field rule applied to one comma-separated column.
[[nodiscard]] std::string_view shortColumn(std::string_view column,
                                           NewlineRule newline = NewlineRule::BelowBlank) noexcept;

// The long-field rule applied to one comma-separated column: cut to limit bytes on a character
// boundary, one trailing newline removed.
[[nodiscard]] std::string_view longColumn(std::string_view column,
                                          std::size_t limit = kLongFieldMax) noexcept;

// numberField and valueField for any field; those two read the plain decimal fields themselves.
[[nodiscard]] long long anyNumberField(std::string_view field) noexcept;
[[nodiscard]] double anyValueField(std::string_view field) noexcept;

// The digits of a plain decimal field: an optional sign, then digits with at most one point and nothing
// else. Read here rather than by the general rules: a table or a parameter file has thousands of such
// fields, and for them the general rules give exactly these values.
struct PlainDecimal {
    std::uint64_t digits = 0;
    int decimals = 0; // digits after the point
    bool negative = false;
    bool point = false;

    // The digits over a power of ten, as the general rule computes a short decimal (a minus zero too).
    [[nodiscard]] double value() const noexcept {
        constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double v = static_cast<double>(digits) / kPowersOfTen[decimals];
        return negative ? -v : v;
    }
};

// At most 15 digits, so that the digits convert to a double exactly; nullopt for any other field.
[[nodiscard]] inline std::optional<PlainDecimal> plainDecimal(std::string_view field) noexcept {
    constexpr int kMostDigits = 15;
    PlainDecimal out;
    std::size_t i = 0;
    if (!field.empty() && (field[0] == '-' || field[0] == '+')) {
        out.negative = field[0] == '-';
        i = 1;
    }
    int count = 0;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c >= '0' && c <= '9') {
            if (++count > kMostDigits) {
                return std::nullopt;
            }
            out.digits = out.digits * 10 + static_cast<std::uint64_t>(c - '0');
            out.decimals += out.point ? 1 : 0;
        } else if (c == '.' && !out.point) {
            out.point = true;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    return out;
}

// A number field: hexadecimal after "0x" or "0X", else a decimal integer with an optional sign; read as
// far as there are digits (0 when there are none). Saturates at the range of long long.
[[nodiscard]] inline long long numberField(std::string_view field) noexcept {
    if (field.size() == 1 && field[0] >= '0' && field[0] <= '9') {
        return field[0] - '0'; // most fields of a table are flags and kinds of one digit
    }
    if (const auto d = plainDecimal(field); d && !d->point) {
        const auto v = static_cast<long long>(d->digits);
        return d->negative ? -v : v;
    }
    return anyNumberField(field);
}

// A value field: hexadecimal after "0x" or "0X", a decimal fraction when it holds a point, else a
// decimal integer.
[[nodiscard]] inline double valueField(std::string_view field) noexcept {
    if (field.size() == 1 && field[0] >= '0' && field[0] <= '9') {
        return field[0] - '0';
    }
    if (const auto d = plainDecimal(field)) {
        if (!d->point) { // read as an integer: a minus zero is zero
            const auto v = static_cast<long long>(d->digits);
            return static_cast<double>(d->negative ? -v : v);
        }
        return d->value();
    }
    return anyValueField(field);
}

// Tests eight bytes of a text at a time: a line of short columns has its commas found without a library
// call or a branch for each byte. A mask holds the top bit of every byte it flags; no carry crosses from
// one byte to the next, so no flag is set by its neighbour.
namespace bytescan {

inline constexpr std::size_t kWord = sizeof(std::uint64_t);
inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kLow7 = kOnes * 0x7FU;

// The first byte of text in the lowest bits, on any machine.
[[nodiscard]] inline std::uint64_t load(const char* bytes) noexcept {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, kWord);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (std::size_t i = 0; i < kWord; ++i) {
            swapped = (swapped << 8) | ((word >> (8 * i)) & 0xFFU);
        }
        word = swapped;
    }
    return word;
}

[[nodiscard]] inline std::uint64_t commasOf(std::uint64_t word) noexcept {
    const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(','));
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The offset of the first flagged byte in text order; mask is not zero.
[[nodiscard]] inline std::size_t firstFlagged(std::uint64_t mask) noexcept {
    return static_cast<std::size_t>(std::countr_zero(mask)) / 8;
}

} // namespace bytescan

// Walks the comma-separated columns of a text front to back, reading each byte about once: a short
// field is taken straight from the text, so its column is not searched for the comma first. A column
// asked for when no comma is left comes back empty and the walk is no longer complete.
class ColumnCursor {
public:
    explicit ColumnCursor(std::string_view text, NewlineRule newline = NewlineRule::BelowBlank) noexcept
        : text_(text), newline_(newline) {}

    // The next column up to its comma, searched by the library: the columns taken whole are the texts.
    [[nodiscard]] std::string_view column() noexcept {
        const std::size_t comma = text_.find(',', pos_);
        if (comma == std::string_view::npos) {
            complete_ = false;
            return {};
        }
        const std::string_view c = text_.substr(pos_, comma - pos_);
        pos_ = comma + 1;
        return c;
    }

    // The next column by the short-field rule, as shortColumn gives it. The rule is walked here rather
    // than through takeShortField: a record has a dozen short fields, and its result passed through
    // memory costs more than the few bytes of a field.
    [[nodiscard]] std::string_view shortField() noexcept {
        std::size_t pos = pos_;
        // Most fields are one character and their comma: a flag, a kind, a one-digit value.
        if (pos + 1 < text_.size() && text_[pos + 1] == ',') {
            const char c = text_[pos];
            if (c != ' ' && c != ',' && !endsShortField(c, newline_)) {
                pos_ = pos + 2;
                return text_.substr(pos, 1);
            }
        }
        while (pos < text_.size() && text_[pos] == ' ') {
            ++pos;
        }
        const std::size_t start = pos; // a character that ends the text here gives an empty field
        while (pos < text_.size() && text_[pos] != ',' && !endsShortField(text_[pos], newline_)) {
            ++pos;
        }
        const std::size_t len = pos - start;
        const std::string_view field = text_.substr(start, len < kShortFieldMax ? len : kShortFieldMax);
        if (pos < text_.size() && text_[pos] == ',') {
            pos_ = pos + 1; // the field ran up to its comma
            return field;
        }
        (void)column();
        return field;
    }

    // True while every column taken was followed by a comma.
    [[nodiscard]] bool complete() const noexcept { return complete_; }

private:
    std::string_view text_;
    NewlineRule newline_;
    std::size_t pos_ = 0;
    bool complete_ = true;
};

// Splits text at commas into at most out.size() columns (at least one); the last column takes the rest
// of the text, commas included. Returns the number of columns filled (at least 1). The commas are found a
// word at a time in one pass, so finding a comma never waits on the column before it.
[[nodiscard]] inline std::size_t splitAtCommas(std::string_view text,
                                               std::span<std::string_view> out) noexcept {
    const std::size_t last = out.size() - 1;
    std::size_t n = 0;
    std::size_t start = 0;
    std::size_t at = 0;
    for (; n < last && at + bytescan::kWord <= text.size(); at += bytescan::kWord) {
        for (std::uint64_t commas = bytescan::commasOf(bytescan::load(text.data() + at));
             commas != 0 && n < last; commas &= commas - 1) {
            const std::size_t comma = at + bytescan::firstFlagged(commas);
            out[n++] = text.substr(start, comma - start);
            start = comma + 1;
        }
    }
    for (; n < last && at < text.size(); ++at) {
        if (text[at] == ',') {
            out[n++] = text.substr(start, at - start);
            start = at + 1;
        }
    }
    out[n++] = text.substr(start);
    return n;
}

template <std::size_t N>
[[nodiscard]] std::size_t splitColumns(std::string_view text, std::string_view (&out)[N]) noexcept {
    static_assert(N > 0);
    return splitAtCommas(text, out);
}

} // namespace kestrom::table
