/*
 * Hands out the text of a table as single length-limited lines and as whole records. Both draw on
 * one reader, so each call goes on where the last one stopped, in whatever order they are mixed.
 */
#include "table/table_text.h"

#include "platform/text.h"

namespace kestrom::table {

namespace {

bool endsRecord(std::string_view line) noexcept {
    return line.size() >= 2 && line.ends_with(",$");
}

bool isBlankLine(std::string_view line) noexcept {
    return plat::trim(line).empty();
}

} // namespace

std::optional<std::string_view> TableText::line(std::size_t limit) noexcept {
    auto l = reader_.next();
    if (l) {
        *l = l->substr(0, plat::utf8FitLength(*l, limit));
    }
    return l;
}

TableText::RecordStatus TableText::record(std::string& scratch, std::string_view& out) {
    std::optional<std::string_view> l;
    do {
        l = reader_.next();
        if (!l) {
            return RecordStatus::End;
        }
    } while (isBlankLine(*l));
    if (l->size() > kRecordMax) {
        return RecordStatus::TooLong;
    }
    if (endsRecord(*l)) {
        out = *l; // the common case: one line, no copy
        return RecordStatus::Complete;
    }
    scratch.assign(*l);
    for (;;) {
        l = reader_.next();
        if (!l) {
            return RecordStatus::Unterminated;
        }
        // The 1 is the newline pushed below: 7990 + 1 + 8 = 7999 still fits, one character more
        // does not.
        if (scratch.size() + 1 + l->size() > kRecordMax) {
            return RecordStatus::TooLong;
        }
        scratch.push_back('\n');
        scratch.append(*l);
        if (endsRecord(*l)) {
            // This view lasts only until the caller's scratch is changed or reused.
            out = scratch;
            return RecordStatus::Complete;
        }
    }
}

} // namespace kestrom::table
