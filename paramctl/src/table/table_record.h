// One record of a function-code table file: its 23 columns into a function-code record.
#pragma once

#include "kestrom/paramset.h"
#include "table/fields.h"

#include <string_view>

namespace kestrom::table {

// What the records loaded before this one decide for it.
struct RecordContext {
    bool chinese = false;        // titles and help in Chinese (columns 4 and 6), else English (5 and 7)
    bool convertSpecial = false; // column 21 converted to special-value flags, else 0
    double u98 = 0;              // value of u98 loaded so far
    NewlineRule newline = NewlineRule::BelowBlank; // what a newline is to the short fields
};

// Fills rec (zeroed by the caller) from a record's text. A title falls back on the other language's
// column when its own is empty; a code without any title is not in use (display flags and visibility
// 0). Returns false, rec partly filled, when the record has fewer than 23 columns.
[[nodiscard]] bool fillTableRecord(std::string_view text, const RecordContext& ctx, SPrdFnc_Data& rec);

} // namespace kestrom::table
