/*
 * Loads, stores and tests the bit mask that chooses the optional grid columns, keeping no copy of
 * it here.
 */
#include "params/chart/prmcolumnmask.h"

#include "platform/text.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"

namespace drovane {

namespace {

constexpr std::string_view kKey = "ItemList";
constexpr std::size_t kMaskDigits = sizeof(unsigned long) * 2;

} // namespace

unsigned long parseColumnMask(std::string_view text) noexcept {
    return static_cast<unsigned long>(plat::parseHexNumber(text, kMaskDigits).value_or(kEveryColumn));
}

unsigned long readColumnMask() {
    return parseColumnMask(ReadAppIniString(inikey::kFuncList, kKey));
}

bool writeColumnMask(unsigned long mask) {
    return WriteAppIniString(inikey::kFuncList, kKey, plat::formatHexLower(mask));
}

bool isColumnShown(unsigned long mask, int first, int column, int count) noexcept {
    const int item = column - first;
    // Shifting by a negative count or by the type's width or more is undefined, so these columns
    // return first. With first 6, column 8 is item 2 and tests bit 2.
    if (item < 0 || item >= count || item >= static_cast<int>(sizeof(unsigned long) * 8)) {
        return true;
    }
    return ((mask >> item) & 1UL) != 0;
}

} // namespace drovane
