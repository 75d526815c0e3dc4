// Information texts of a parameter set for the property page, the print header and the comparison.
#include "edit/model_code.h"
#include "edit/set_values.h"
#include "edit/text_table.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "query/func_lookup.h"
#include "run_language.h"

#include <span>
#include <string>
#include <string_view>

namespace {

constexpr int kSetKindText = 27005;         // + 1 for a set of kind 1
constexpr std::size_t kSetKindTextMax = 48; // bytes of that text
constexpr int kSoftwareVersionText = 27061;
constexpr int kMainRomText = 27056;
constexpr int kKeypadRomText = 27057;

std::string languageString(int id, std::size_t maxBytes) {
    char buffer[SRVPRD_INFO_TEXT_SIZE] = {};
    kestrom::RunCountry country;
    country.LoadString(id, buffer, static_cast<int>(maxBytes + 1));
    return std::string(plat::bufferText(buffer));
}

// The file name without its folder: the part after the last '/', '\' or ':'.
std::string_view fileNameOnly(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\:");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string_view seriesOfSet(const SPrdPara_Data& set) {
    const int u96 = kestrom::findFunc(set, "u96");
    if (u96 < 0) {
        return {};
    }
    return kestrom::edit::seriesText((kestrom::edit::wordOfValue(kestrom::record(set, u96).dValue) >> 12) &
                                     0xFU);
}

// A language text with one "%d" filled with the whole part of the value of code `index`; empty when the
// set has no such code. The text is never used as a printf format.
std::string versionText(const SPrdPara_Data& set, int id, int index) {
    if (!kestrom::isValidIndex(set, index)) {
        return {};
    }
    const auto value = kestrom::edit::wholeNumber(kestrom::record(set, index).dValue).value_or(0);
    const std::string number = plat::formatInt(value);
    return plat::fillPlaceholders(languageString(id, SRVPRD_INFO_TEXT_SIZE - 1), "%d",
                                  {std::string_view(number)});
}

std::string infoText(const SPrdPara_Data& set, int item) {
    switch (item) {
    case 1:
        return languageString(set.nSetKind == 1 ? kSetKindText + 1 : kSetKindText, kSetKindTextMax);
    case 2:
        return std::string(fileNameOnly(plat::bufferText(set.szFileName)));
    case 3:
        return kestrom::edit::modelCode(set);
    case 12:
        return std::string(plat::bufferText(set.szDateTime));
    case 14:
    case 18:
        return std::string(seriesOfSet(set));
    case 15:
        return versionText(set, kSoftwareVersionText, 210);
    case 16:
        return versionText(set, kMainRomText, 210);
    case 17:
        return versionText(set, kKeypadRomText, 211);
    default:
        return {};
    }
}

} // namespace

KESTROM_API short srvPrd_Para_Ctl_Inf_Rd(SPrdPara_Data* set, int item, int* enabled, char* out) {
    if (set == nullptr || out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    out[0] = '\0';
    if (enabled != nullptr) {
        *enabled = 1;
    }
    plat::copyBounded(std::span<char>(out, SRVPRD_INFO_TEXT_SIZE), infoText(*set, item));
    return SRVPRD_OK;
}
