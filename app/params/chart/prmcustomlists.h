// The three custom lists of a parameter set: the custom-list table that the set's header points to, one
// entry per listed code (nFirst 0 for entries added here, nSecond the code's nIndex, szName the list's
// name), ended by an entry whose nFirst is below 0. The table holds SRVPRD_GROUP_LIST_SIZE entries, its
// end marker included. A code is in one list at most.
#pragma once

#include "kestrom/paramset.h"

#include <optional>
#include <span>
#include <string_view>

namespace drovane {

// The position of the end marker, or none when the table has none.
[[nodiscard]] std::optional<std::size_t> customListEnd(std::span<const SPrdGrp_Data> table) noexcept;

// The first entry before the end marker that names the code of nIndex codeIndex, or none.
[[nodiscard]] std::optional<std::size_t> findCustomListEntry(std::span<const SPrdGrp_Data> table,
                                                             int codeIndex) noexcept;

// Adds the code to the list of that name: the end marker moves one entry on and the entry where it stood
// names the code. False, and nothing changed, when the code is in a list already, when the table is full
// or has no end marker.
bool addToCustomList(std::span<SPrdGrp_Data> table, int codeIndex, std::string_view listName) noexcept;

// Removes the last entry that names the code; the entries after it, the end marker included, move up by
// one. False, and nothing changed, when no entry names it.
bool removeFromCustomList(std::span<SPrdGrp_Data> table, int codeIndex) noexcept;

} // namespace drovane
