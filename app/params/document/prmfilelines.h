// Whether a parameter file gave every code its line. The file reader stops at the first line without a
// value and keeps the table's defaults for the codes after it; a file cut short or overwritten in the
// middle then opens as if whole, so the document looks for the first code whose line was not read whole.
#pragma once

#include <optional>
#include <string_view>

namespace drovane {

struct CodeLineGap {
    int first = 0;         // the first code (1-based) whose line was missing or not read whole
    bool fileEnds = false; // the file ends at or inside that code's line
};

// The first gap in the code lines of a parameter file's text for a set of funcCount codes, of which the
// reader took linesTaken lines; a taken line that lacks fields lost what they held. nullopt when every
// code's line was read whole.
[[nodiscard]] std::optional<CodeLineGap> codeLineGap(std::string_view text, int funcCount, int linesTaken);

} // namespace drovane
