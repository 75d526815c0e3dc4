// The comparison over two loaded parameter sets and what the compare window makes of its result table:
// the rows it lists and the lines it prints. No widgets; the window and the chart page read the table.
#pragma once

#include "kestrom/paramset.h"
#include "params/compare/cmpresult.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace drovane {

// Compares code i of doc with code i of other, for i = 1 .. doc's count, into entry i - 1 of table:
// the outcome and both lines, each value formatted with the n03 of its own set. A code that the other
// set marks absent (a drive that lacks it) is a difference with an empty value on that side, unless it is
// not shown. Entries past the count are left as they are. Returns the number of entries written.
int compareSets(const SPrdPara_Data& doc, const SPrdPara_Data& other, CmpResultTable& table);

// The fields of a list line, split at its tabs, each without trailing white space.
[[nodiscard]] std::vector<std::string> splitListLine(std::string_view line);

// One listed difference: the code's 1-based index and the list's three texts.
struct CmpListRow {
    int index = 0;
    std::array<std::string, 3> texts;
};

// The rows of the first count entries whose outcome is 2, in table order. The list lines of those
// entries are emptied, as the list has taken them.
[[nodiscard]] std::vector<CmpListRow> takeListRows(CmpResultTable& table, int count);

// A printed line of one listed row: format (three "%s") filled with the number text with its first ':'
// made a blank and the two values trimmed, cut on a character boundary to fit a buffer of width bytes.
[[nodiscard]] std::string cmpPrintLine(std::string_view format, const std::array<std::string, 3>& texts,
                                       int width);

} // namespace drovane
