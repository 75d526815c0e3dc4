/*
 * Both setters write szUnitCategory through copyBounded(); the unit setter passes a shorter span,
 * so the category behind it stays.
 */
#include "unit_text.h"

#include "platform/text.h"

#include <span>

namespace kestrom {

void setUnitText(SPrdFnc_Data& rec, std::string_view unit) noexcept {
    plat::copyBounded(std::span<char>(rec.szUnitCategory, SRVPRD_UNIT_SIZE), unit);
}

void setUnitCategoryText(SPrdFnc_Data& rec, std::string_view text) noexcept {
    plat::copyBounded(rec.szUnitCategory, text);
}

} // namespace kestrom
