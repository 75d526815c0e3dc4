/*
 * Walks a parameter file's text past its header lines, one line per code, and returns the first
 * code whose line is missing, not taken by the reader or short of fields.
 */
#include "params/document/prmfilelines.h"

#include "platform/lineio.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr std::ptrdiff_t kCodeLineCommas = 12; // the 13 fields of a code line
constexpr int kHeaderLines = 2;

} // namespace

std::optional<CodeLineGap> codeLineGap(std::string_view text, int funcCount, int linesTaken) {
    plat::LineReader reader(text);
    for (int i = 0; i < kHeaderLines; ++i) {
        (void)reader.next();
    }
    for (int i = 1; i <= funcCount; ++i) {
        const auto line = reader.next();
        if (!line) {
            return CodeLineGap{i, true};
        }
        // With linesTaken 40, code 41 is a gap even if its line looks complete; 11 commas also
        // make one.
        if (i > linesTaken || std::count(line->begin(), line->end(), ',') < kCodeLineCommas) {
            return CodeLineGap{i, reader.atEnd()};
        }
    }
    return std::nullopt;
}

} // namespace drovane
