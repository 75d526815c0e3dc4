// Walks the text of a function-code table or single-definition file: plain lines with a length limit,
// and records that run over several physical lines until one ends with a comma and a dollar sign.
#pragma once

#include "platform/lineio.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrom::table {

inline constexpr std::size_t kRecordMax = 7999; // characters of one record, line breaks included

class TableText {
public:
    explicit TableText(std::string_view text) noexcept : reader_(text) {}

    // The next physical line without its line end, cut to limit bytes on a character boundary (the
    // rest of the line is dropped, never read as the next line); nullopt at the end of the text.
    [[nodiscard]] std::optional<std::string_view> line(std::size_t limit) noexcept;

    enum class RecordStatus {
        Complete,     // a record ending with ",$"
        End,          // no record left (only blank lines remained)
        Unterminated, // the text ended before the record's end mark
        TooLong,      // the record grew beyond kRecordMax
    };

    // The next record: physical lines joined with a newline between them until a line ends with ",$".
    // Blank lines before a record are skipped. The record is a view into the text or into scratch.
    [[nodiscard]] RecordStatus record(std::string& scratch, std::string_view& out);

private:
    plat::LineReader reader_;
};

} // namespace kestrom::table
