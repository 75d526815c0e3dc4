// Group lists: the entries of FP_GROUP.INI and of a parameter file's group section, one per line as
// "first,second,name".
#pragma once

#include "kestrom/paramset.h"
#include "table/table_text.h"

#include <string_view>

namespace kestrom::table {

inline constexpr std::size_t kGroupLineMax = 499;

// One group line (already cut to kGroupLineMax): false for the section marks "[GRP_START]" and
// "[GRP_END]"; else the entry with the two numbers in decimal and the name cut to 79 bytes.
[[nodiscard]] bool parseGroupLine(std::string_view line, SPrdGrp_Data& entry) noexcept;

// Reads entries from text until a section mark or the end of the text into list, at most capacity - 1
// of them, and stores the end mark (nFirst -1) after the last. Returns the number of entries read.
int readGroupEntries(TableText& text, SPrdGrp_Data* list, int capacity) noexcept;

} // namespace kestrom::table
