// The field rules of the function-code tables, the single-definition file and the group lines.
//
// Short fields (numbers, values, short texts): leading blanks skipped, then characters up to the next
// comma or the next character below blank (every byte from 0x80 up counts as below blank), at most 255.
// A reader may let the newline count as an ordinary character instead (NewlineRule::Ordinary).
// Long fields (titles, help, units): every byte up to the next comma, so UTF-8 text and embedded line
// breaks pass through; one newline at the end of the field is removed.
#pragma once

#include <cstddef>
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

// numberField and valueField for any field; those two read the common one-digit field themselves.
[[nodiscard]] long long anyNumberField(std::string_view field) noexcept;
[[nodiscard]] double anyValueField(std::string_view field) noexcept;

// A number field: hexadecimal after "0x" or "0X", else a decimal integer with an optional sign; read as
// far as there are digits (0 when there are none). Saturates at the range of long long.
[[nodiscard]] inline long long numberField(std::string_view field) noexcept {
    if (field.size() == 1 && field[0] >= '0' && field[0] <= '9') {
        return field[0] - '0'; // most fields of a table are flags and kinds of one digit
    }
    return anyNumberField(field);
}

// A value field: hexadecimal after "0x" or "0X", a decimal fraction when it holds a point, else a
// decimal integer.
[[nodiscard]] inline double valueField(std::string_view field) noexcept {
    if (field.size() == 1 && field[0] >= '0' && field[0] <= '9') {
        return field[0] - '0';
    }
    return anyValueField(field);
}

// The first comma at or after pos, or npos. Most columns are a few bytes long, too short for a library
// search to pay off; the long ones (titles, help) are searched by the library.
[[nodiscard]] inline std::size_t findComma(std::string_view text, std::size_t pos) noexcept {
    constexpr std::size_t kShortScan = 16;
    const std::size_t shortEnd = text.size() - pos < kShortScan ? text.size() : pos + kShortScan;
    for (; pos < shortEnd; ++pos) {
        if (text[pos] == ',') {
            return pos;
        }
    }
    return text.find(',', pos);
}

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

// Splits text at commas into at most out.size() columns; the last column takes the rest of the text,
// commas included. Returns the number of columns filled (at least 1).
template <std::size_t N>
[[nodiscard]] std::size_t splitColumns(std::string_view text, std::string_view (&out)[N]) noexcept {
    std::size_t n = 0;
    std::size_t start = 0;
    while (n + 1 < N) {
        const std::size_t comma = findComma(text, start);
        if (comma == std::string_view::npos) {
            break;
        }
        out[n++] = text.substr(start, comma - start);
        start = comma + 1;
    }
    out[n++] = text.substr(start);
    return n;
}

} // namespace kestrom::table
