#include "table/fields.h"

#include "platform/text.h"

#include <climits>

namespace kestrom::table {

namespace {

// Below blank as the tables' readers compare: as a signed byte, so every byte from 0x80 up counts too.
bool belowBlank(char c) noexcept {
    return static_cast<signed char>(c) < ' ';
}

bool hasHexPrefix(std::string_view s) noexcept {
    return s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
}

int hexDigit(char c) noexcept {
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

long long leadingHex(std::string_view s) noexcept {
    unsigned long long v = 0;
    for (const char c : s) {
        const int d = hexDigit(c);
        if (d < 0) {
            break;
        }
        if (v > (static_cast<unsigned long long>(LLONG_MAX) >> 4)) {
            return LLONG_MAX;
        }
        v = (v << 4) | static_cast<unsigned long long>(d);
    }
    return static_cast<long long>(v);
}

long long leadingDecimal(std::string_view s) noexcept {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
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
        if (v > (LLONG_MAX - d) / 10) {
            return negative ? LLONG_MIN : LLONG_MAX;
        }
        v = v * 10 + d;
    }
    return negative ? -v : v;
}

} // namespace

ShortField takeShortField(std::string_view text, std::size_t pos) noexcept {
    ShortField out;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    if (pos >= text.size() || belowBlank(text[pos])) {
        out.next = pos;
        out.end = true;
        return out;
    }
    // A comma here, also after blanks, gives an empty field: blanks alone do not end the text.
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ',' && !belowBlank(text[pos])) {
        ++pos;
    }
    const std::size_t len = pos - start;
    out.field = text.substr(start, len < kShortFieldMax ? len : kShortFieldMax);
    out.next = (pos < text.size() && text[pos] == ',') ? pos + 1 : pos;
    return out;
}

std::string_view shortColumn(std::string_view column) noexcept {
    return takeShortField(column, 0).field;
}

std::string_view longColumn(std::string_view column, std::size_t limit) noexcept {
    column = column.substr(0, plat::utf8FitLength(column, limit));
    if (!column.empty() && column.back() == '\n') {
        column.remove_suffix(1);
    }
    return column;
}

long long numberField(std::string_view field) noexcept {
    return hasHexPrefix(field) ? leadingHex(field.substr(2)) : leadingDecimal(field);
}

double valueField(std::string_view field) noexcept {
    if (hasHexPrefix(field)) {
        return static_cast<double>(leadingHex(field.substr(2)));
    }
    if (field.find('.') != std::string_view::npos) {
        return plat::parseLeadingDouble(field);
    }
    return static_cast<double>(leadingDecimal(field));
}

} // namespace kestrom::table
