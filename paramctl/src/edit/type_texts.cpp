// Texts of inverter type words, the text table and alarm codes.
#include "edit/text_table.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "platform/text.h"
#include "run_language.h"

#include <span>
#include <string_view>

namespace {

constexpr int kVoltageStringBase = 23699; // + voltage class 1..15

// A null buffer is skipped, which makes each text of the type word optional. A buffer that is
// given must hold SRVPRD_TYPE_TEXT_SIZE bytes, since its real size is not known here.
void put(char* out, std::string_view text) {
    if (out != nullptr) {
        plat::copyBounded(std::span<char>(out, SRVPRD_TYPE_TEXT_SIZE), text);
    }
}

std::string_view seriesOf(unsigned series, int variant) {
    if (series == 0) {
        return "-";
    }
    const std::string_view text = kestrom::edit::seriesText(series);
    // Only the low four bits of the variant count, so 0x12 selects "4500C" just as 2 does.
    if (text == "K4500" && (variant & 0xF) == 2) {
        return kestrom::edit::kSeries2Variant;
    }
    return text;
}

// Regions count from 1 and table entries from 0: region 6 reads entry 5 of row 3, "T:TAIWAN". Zero
// is handled first because it would become entry -1 and show an empty text instead of "-".
std::string_view regionOf(unsigned region) {
    if (region == 0) {
        return "-";
    }
    return kestrom::edit::langText(3, static_cast<int>(region) - 1).value_or(std::string_view());
}

} // namespace

// Splits the word into four nibbles, highest first. With variant 0, 0x2013 gives series "K4500",
// sub-type "-", region "J:JAPAN" and, for class 3, the language string 23702. A nibble of 0 shows
// "-", and the result is SRVPRD_OK even when a nibble has no text.
KESTROM_API short srvPrd_Fnc_GetInvTypeString(unsigned short typeWord, int variant, char* series,
                                              char* subType, char* region, char* voltageClass) {
    put(series, seriesOf((typeWord >> 12) & 0xFU, variant));
    const unsigned sub = (typeWord >> 8) & 0xFU;
    put(subType, sub == 0 ? std::string_view("-") : kestrom::edit::subTypeText(sub));
    put(region, regionOf((typeWord >> 4) & 0xFU));
    if (voltageClass != nullptr) {
        const unsigned cls = typeWord & 0xFU;
        if (cls == 0) {
            put(voltageClass, "-");
        } else {
            kestrom::RunCountry country;
            country.LoadString(kVoltageStringBase + static_cast<int>(cls), voltageClass,
                               SRVPRD_TYPE_TEXT_SIZE);
        }
    }
    return SRVPRD_OK;
}

// With a null out the caller gets a pointer to a constant literal, which must not be freed;
// otherwise the text is copied and out itself is returned. A position outside the table gives "-",
// while one inside it without a text gives an empty string.
KESTROM_API const char* srvPrd_Fnc_GetLangString(int row, int entry, char* out) {
    static constexpr const char* kNone = "-";
    const auto text = kestrom::edit::langText(row, entry);
    // The table's texts are string literals, so the view's data is a terminated text.
    const char* found = text ? text->data() : kNone;
    if (out == nullptr) {
        return found;
    }
    plat::copyBounded(std::span<char>(out, SRVPRD_LANG_TEXT_SIZE), found);
    return out;
}

// On an error out is left untouched. Codes 58 to 60 succeed with an empty text, so success does
// not mean there is something to show.
KESTROM_API short srvPrd_Fnc_GetAlarmString(unsigned short alarm, char* out) {
    const auto text = kestrom::edit::alarmText(alarm);
    if (!text || out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    plat::copyBounded(std::span<char>(out, SRVPRD_ALARM_TEXT_SIZE), *text);
    return SRVPRD_OK;
}
