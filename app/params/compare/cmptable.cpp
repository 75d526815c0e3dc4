/*
 * Turns two loaded sets into a table of outcomes and text lines, then cuts those lines into list
 * rows and printed text. The comparison fills entries from the first one up and returns how many
 * it wrote; that count bounds the later pass that collects the differences. The texts travel as
 * tab-separated lines, so the splitting relies on the field order in which they were formatted.
 */
#include "params/compare/cmptable.h"

#include "params/chart/prmrecord.h"
#include "platform/text.h"
#include "platform/textfill.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr int kAbsentMark = 1;
constexpr int kDifferent = 2;
constexpr std::size_t kListColumns = 3;

// The line with its last field (the other side's value) replaced by fill.
void replaceLastField(std::string& line, std::string_view fill) {
    // Only the text after the last tab changes: "A\t5\t7" becomes "A\t5\t" plus fill. A line
    // without a tab stays whole.
    const std::size_t tab = line.rfind('\t');
    if (tab != std::string::npos) {
        line.replace(tab + 1, std::string::npos, fill);
    }
}

std::string_view trimRight(std::string_view s) noexcept {
    const std::size_t end = s.find_last_not_of(" \t\r\n\f\v");
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

} // namespace

int compareSets(const SPrdPara_Data& doc, const SPrdPara_Data& other, CmpResultTable& table) {
    // The count comes from doc alone, so it is capped by the set's code limit and the table's rows
    // before it indexes either.
    const int n = std::min({kestrom::funcCount(doc), SRVPRD_MAX_FUNC, kCmpResultRows});
    for (int i = 0; i < n; ++i) {
        const SPrdFnc_Data& a = doc.stFunc[i];
        const SPrdFnc_Data& b = other.stFunc[i];
        stCmpResult& entry = table[static_cast<std::size_t>(i)];
        entry.nResult = FormatCompareLine(a, b, entry.strListLine, entry.strGridLine, doc.dN03, other.dN03);
        if (b.nTransferMark == kAbsentMark) {
            replaceLastField(entry.strListLine, std::string(20, ' '));
            replaceLastField(entry.strGridLine, {});
            if (entry.nResult != 0) {
                entry.nResult = kDifferent;
            }
        }
    }
    return n;
}

std::vector<std::string> splitListLine(std::string_view line) {
    std::vector<std::string> fields;
    while (!line.empty()) {
        const std::size_t tab = line.find('\t');
        // With no tab left the rest of the line is the last field. A trailing tab adds no empty
        // field, since the loop ends on an empty line.
        fields.emplace_back(trimRight(line.substr(0, tab)));
        line = tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
    }
    return fields;
}

std::vector<CmpListRow> takeListRows(CmpResultTable& table, int count) {
    std::vector<CmpListRow> rows;
    const int n = std::clamp(count, 0, kCmpResultRows);
    for (int i = 0; i < n; ++i) {
        stCmpResult& entry = table[static_cast<std::size_t>(i)];
        if (entry.nResult != kDifferent) {
            continue;
        }
        CmpListRow row;
        row.index = i + 1;
        const std::vector<std::string> fields = splitListLine(entry.strListLine);
        // A line with fewer than three fields leaves the remaining texts empty.
        std::copy_n(fields.begin(), std::min(fields.size(), kListColumns), row.texts.begin());
        entry.strListLine.clear();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string cmpPrintLine(std::string_view format, const std::array<std::string, 3>& texts, int width) {
    std::string number = texts[0];
    if (const std::size_t colon = number.find(':'); colon != std::string::npos) {
        number[colon] = ' ';
    }
    std::string line =
        plat::fillPlaceholders(format, "%s", {number, plat::trim(texts[1]), plat::trim(texts[2])});
    // One byte of width is kept back for a terminating null: a width of 80 leaves 79 bytes, and 0
    // or less gives an empty line.
    const std::size_t room = width > 0 ? static_cast<std::size_t>(width) - 1 : 0;
    line.resize(plat::utf8FitLength(line, room));
    return line;
}

} // namespace drovane
