/*
 * Stores which columns are shown as a bit mask in the application's ini file. The mask is written
 * as hexadecimal text, and text that does not parse reads as kEveryColumn, so a damaged entry
 * hides nothing. isColumnShown then tests one bit of the mask for each column asked about.
 */
#include "params/prmcolumnmask.h"

#include "platform/text.h"
#include "settings/settings.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr std::string_view kSection = "FuncList";
constexpr std::string_view kKey = "ItemList";
// A longer number would push its leading digits out of the mask.
constexpr std::size_t kMaskDigits = sizeof(unsigned long) * 2;

} // namespace

unsigned long parseColumnMask(std::string_view text) noexcept {
    std::string_view digits = plat::trim(text);
    // A bare "0x" keeps its prefix and fails the digit check below.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
    }
    if (digits.empty() || digits.size() > kMaskDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return plat::hexDigitValue(c) >= 0; })) {
        return kEveryColumn;
    }
    unsigned long mask = 0;
    for (const char c : digits) {
        mask = (mask << 4) | static_cast<unsigned long>(plat::hexDigitValue(c));
    }
    return mask;
}

unsigned long readColumnMask() {
    return parseColumnMask(ReadAppIniString(kSection, kKey));
}

bool writeColumnMask(unsigned long mask) {
    return WriteAppIniString(kSection, kKey, plat::formatHexLower(mask));
}

bool isColumnShown(unsigned long mask, int first, int column, int count) noexcept {
    const int item = column - first;
    // Columns without a bit stay visible, and the shift below stays within the type's width. With
    // first 2, column 5 tests bit 3.
    if (item < 0 || item >= count || item >= static_cast<int>(sizeof(unsigned long) * 8)) {
        return true;
    }
    return ((mask >> item) & 1UL) != 0;
}

} // namespace drovane
