/*
 * Holds the general side of the field rules: cutting one column, and reading the numbers that the
 * header's inline readers pass on because they are not plain decimals.
 */
#include "table/fields.h"

#include "platform/text.h"

#include <climits>

namespace kestrom::table {

namespace {

bool hasHexPrefix(std::string_view s) noexcept {
    return s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
}

} // namespace

std::string_view shortColumn(std::string_view column, NewlineRule newline) noexcept {
    return takeShortField(column, 0, newline).field;
}

std::string_view longColumn(std::string_view column, std::size_t limit) noexcept {
    if (column.size() > limit) { // most columns fit: no character boundary to look for
        column = column.substr(0, plat::utf8FitLength(column, limit));
    }
    // Runs after the cut, so a newline that the limit leaves as last byte goes too.
    if (!column.empty() && column.back() == '\n') {
        column.remove_suffix(1);
    }
    return column;
}

long long anyNumberField(std::string_view field) noexcept {
    return hasHexPrefix(field) ? plat::parseLeadingHex(field.substr(2)) : plat::parseLeadingInt64(field);
}

double anyValueField(std::string_view field) noexcept {
    // The prefix is tested before the point, so "0x1F" gives 31 and a point after hexadecimal
    // digits never selects the fraction reader.
    if (hasHexPrefix(field)) {
        return static_cast<double>(plat::parseLeadingHex(field.substr(2)));
    }
    if (field.find('.') != std::string_view::npos) {
        return plat::parseLeadingDouble(field);
    }
    return static_cast<double>(plat::parseLeadingInt64(field));
}

} // namespace kestrom::table
