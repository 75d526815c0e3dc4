/*
 * Edits a fixed-size table in place, where the first entry with nFirst below 0 ends the used ones.
 * Both editing functions look for that marker before they write and refuse a table without one.
 * Used entries stay contiguous and keep their order.
 */
#include "params/chart/prmcustomlists.h"

#include "platform/text.h"

#include <algorithm>

namespace drovane {

std::optional<std::size_t> customListEnd(std::span<const SPrdGrp_Data> table) noexcept {
    const auto end =
        std::find_if(table.begin(), table.end(), [](const SPrdGrp_Data& e) { return e.nFirst < 0; });
    if (end == table.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(end - table.begin());
}

std::optional<std::size_t> findCustomListEntry(std::span<const SPrdGrp_Data> table, int codeIndex) noexcept {
    // A table without a marker is searched to its last entry.
    const std::size_t end = customListEnd(table).value_or(table.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (table[i].nSecond == codeIndex) {
            return i;
        }
    }
    return std::nullopt;
}

bool addToCustomList(std::span<SPrdGrp_Data> table, int codeIndex, std::string_view listName) noexcept {
    const auto end = customListEnd(table);
    // The marker needs an entry behind it to move to: in a table of 4 with the marker at index 3,
    // 3 + 1 reaches the size and the code is refused.
    if (!end || *end + 1 >= table.size() || findCustomListEntry(table, codeIndex)) {
        return false;
    }
    table[*end + 1] = SPrdGrp_Data{-1, 0, {}};
    SPrdGrp_Data& entry = table[*end];
    entry = SPrdGrp_Data{0, codeIndex, {}};
    plat::copyBounded(entry.szName, listName);
    return true;
}

bool removeFromCustomList(std::span<SPrdGrp_Data> table, int codeIndex) noexcept {
    const auto end = customListEnd(table);
    if (!end) {
        return false;
    }
    const auto first = table.begin();
    const auto last = first + static_cast<std::ptrdiff_t>(*end);
    const auto named = std::find_if(std::make_reverse_iterator(last), std::make_reverse_iterator(first),
                                    [codeIndex](const SPrdGrp_Data& e) { return e.nSecond == codeIndex; });
    if (named == std::make_reverse_iterator(first)) {
        return false;
    }
    // base() of a reverse iterator lies one past the entry found, hence the step back.
    const auto removed = std::prev(named.base());
    // Ending at last + 1 takes the marker along: removing B from A, B, C, marker leaves A, C,
    // marker, and the vacated fourth entry is cleared.
    std::move(std::next(removed), last + 1, removed);
    *last = SPrdGrp_Data{};
    return true;
}

} // namespace drovane
