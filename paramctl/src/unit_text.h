// Writing the span that a record's unit and category share (kestrom::unitText() and
// kestrom::categoryText() read it).
#pragma once

#include "kestrom/paramset.h"

#include <string_view>

namespace kestrom {

// Replaces the unit, cut to SRVPRD_UNIT_SIZE - 1 bytes on a character boundary; the category stays.
void setUnitText(SPrdFnc_Data& rec, std::string_view unit) noexcept;

// Fills the whole span from a table's column text (unit, blanks up to byte 26, category), cut to 45
// bytes on a character boundary.
void setUnitCategoryText(SPrdFnc_Data& rec, std::string_view text) noexcept;

} // namespace kestrom
