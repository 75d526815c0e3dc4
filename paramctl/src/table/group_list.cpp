/*
 * Turns group lines into entries, one line at a time, until a section mark, the end of the text or
 * a full list stops the reading, and closes the list with an end mark.
 */
#include "table/group_list.h"

#include "platform/text.h"
#include "table/fields.h"

namespace kestrom::table {

namespace {

constexpr std::size_t kGroupFieldMax = 99;

} // namespace

bool parseGroupLine(std::string_view line, SPrdGrp_Data& entry) noexcept {
    std::string_view cols[4];
    const std::size_t n = splitColumns(line, cols);
    const std::string_view first = longColumn(cols[0], kGroupFieldMax);
    const std::string_view mark = plat::trim(first);
    if (mark == "[GRP_START]" || mark == "[GRP_END]") {
        return false;
    }
    // Reached only for a real entry: a section mark leaves the caller's entry as it was.
    entry = SPrdGrp_Data{};
    entry.nFirst = plat::parseLeadingInt(first);
    entry.nSecond = n > 1 ? plat::parseLeadingInt(longColumn(cols[1], kGroupFieldMax)) : 0;
    if (n > 2) {
        plat::copyBounded(entry.szName, longColumn(cols[2], kGroupFieldMax));
    }
    return true;
}

int readGroupEntries(TableText& text, SPrdGrp_Data* list, int capacity) noexcept {
    if (list == nullptr || capacity < 1) {
        return 0;
    }
    int count = 0;
    // One slot stays free for the end mark: a capacity of 3 takes two entries, and a capacity of 1
    // stores the mark alone.
    while (count < capacity - 1) {
        const auto line = text.line(kGroupLineMax);
        if (!line || !parseGroupLine(*line, list[count])) {
            break;
        }
        ++count;
    }
    list[count] = SPrdGrp_Data{};
    list[count].nFirst = -1;
    return count;
}

} // namespace kestrom::table
