/*
 * Looks up one function code by name in the single-definition file. The file path is resolved and
 * the whole file read, then the first line gives the number of records and the second is skipped.
 * Each record is split into columns and written into the caller's record, and the name built there
 * is compared with the one asked for. The search thus uses the caller's record as its working
 * space, and the found flag alone tells whether its content is the wanted definition.
 */
#include "kestrom/convert.h"
#include "kestrom/result.h"
#include "kestrom/services.h"
#include "kestrom/table.h"
#include "platform/lineio.h"
#include "platform/text.h"
#include "run_language.h"
#include "table/fields.h"
#include "table/table_codes.h"
#include "table/table_text.h"
#include "unit_text.h"

#include <cstdint>
#include <span>
#include <string>

namespace {

constexpr int kSingleDefinitionFileId = 21;
constexpr std::size_t kColumns = 20;
constexpr std::size_t kIgnoredMax = 3499;
constexpr std::size_t kChineseHelpMax = 99;
constexpr std::size_t kLineMax = 4999;

// Columns of FNC_HN2.CSV, 1-based.
enum Column : std::size_t {
    kIndex = 1,
    kLetter,
    kNumber,
    kTitleChinese,
    kTitleEnglish,
    kAttribute,
    kVisible,
    kIgnored8,
    kStopOnly,
    kReadOnly,
    kDefault,
    kMax,
    kMin,
    kHelpChinese,
    kHelpEnglish,
    kIgnored16,
    kIgnored17,
    kUnit,
    kCategory,
};

using kestrom::table::longColumn;
using kestrom::table::numberField;
using kestrom::table::shortColumn;
using kestrom::table::valueField;

// The name: the letter text and the number padded to two characters with '0' ("u" and "7" give "u07").
void fillDefinitionName(std::string_view letter, std::string_view number, SPrdFnc_Data& rec) {
    std::string name(letter);
    // Pads on the left and never shortens: "7" becomes "07", "12" and "123" stay as they are, and
    // an empty number becomes "00".
    if (number.size() < 2) {
        name.append(2 - number.size(), '0');
    }
    name.append(number);
    plat::copyBounded(rec.szName, name);
    const std::string_view stored = plat::bufferText(rec.szName);
    // Number and group are taken from the stored name, after any cut to the buffer size. For "u07"
    // the first byte is skipped and "07" gives 7, while 'u' gives group 250.
    rec.nNumber = stored.empty() ? 0 : static_cast<std::int32_t>(numberField(stored.substr(1)));
    rec.nGroupCode = stored.empty() ? -1 : kestrom::table::singleDefinitionGroupCode(stored[0]);
}

// Fills rec (zeroed) from one record; false when it has fewer columns than the file defines.
bool fillRecord(std::string_view text, bool chinese, SPrdFnc_Data& rec) {
    std::string_view cols[kColumns];
    // The last of the 20 columns takes the rest of the line, so a record needs at least 19 commas,
    // one of them after the category; further commas do no harm.
    if (kestrom::table::splitColumns(text, cols) < kColumns) {
        return false;
    }
    const auto col = [&](Column c) { return cols[c - 1]; };
    const auto num = [&](Column c) { return numberField(shortColumn(col(c))); };
    const auto val = [&](Column c) { return valueField(shortColumn(col(c))); };

    // Keeps the low 32 bits, so 4294967295 is stored as -1.
    rec.nIndex = static_cast<std::int32_t>(static_cast<std::uint32_t>(num(kIndex)));
    fillDefinitionName(shortColumn(col(kLetter)), shortColumn(col(kNumber)), rec);
    // The title falls back to the other language when its own column is empty; the help text
    // further down has no such fallback.
    const std::string_view titleOwn = longColumn(chinese ? col(kTitleChinese) : col(kTitleEnglish));
    const std::string_view titleOther = longColumn(chinese ? col(kTitleEnglish) : col(kTitleChinese));
    plat::copyBounded(rec.szTitle, titleOwn.empty() ? titleOther : titleOwn);

    // The attribute is a signed byte widened with its sign: 200 becomes -56 and is stored as
    // 0xFFC8.
    const auto attribute = static_cast<std::int8_t>(static_cast<std::uint8_t>(num(kAttribute)));
    rec.wAttribute = static_cast<std::uint16_t>(static_cast<std::int16_t>(attribute));
    rec.bVisible = static_cast<std::uint8_t>(num(kVisible));
    (void)longColumn(col(kIgnored8), kIgnoredMax);
    rec.bStopOnly = static_cast<std::uint8_t>(num(kStopOnly));
    rec.bReadOnly = static_cast<std::uint8_t>(num(kReadOnly));
    srvPrd_wZokusei_Rd(attribute, 0.0, 0, nullptr, 0.0, nullptr, &rec.wDispFlags, &rec.dStep, 0);
    // A code without a title in either language is hidden. This has to follow the attribute call,
    // which is handed the display flags to fill, and the reading of the visible column.
    if (rec.szTitle[0] == '\0') {
        rec.wDispFlags = 0;
        rec.bVisible = 0;
    }

    rec.dMax = val(kMax);
    rec.dMin = val(kMin);
    // The default is raised to the minimum but not lowered to the maximum: a default of 5 with a
    // minimum of 10 gives 10. The minimum must be read first.
    rec.dDefault = val(kDefault) < rec.dMin ? rec.dMin : val(kDefault);
    rec.dValue = rec.dDefault;
    rec.dRefValue = rec.dDefault;
    plat::copyBounded(rec.szHelp, chinese ? longColumn(col(kHelpChinese), kChineseHelpMax)
                                          : longColumn(col(kHelpEnglish)));
    kestrom::setUnitText(rec, longColumn(col(kUnit)));
    // One array holds both texts: the category starts SRVPRD_UNIT_SIZE bytes in, behind the unit.
    plat::copyBounded(std::span<char>(rec.szUnitCategory + SRVPRD_UNIT_SIZE, SRVPRD_CATEGORY_SIZE),
                      longColumn(col(kCategory)));
    return true;
}

} // namespace

KESTROM_API short srvPrd_1Fnc_Ini_Rd(int kind, const char* name, SPrdFnc_Data* record, int* found) {
    if (kind <= 4 || name == nullptr || record == nullptr || found == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    *found = 0;
    char path[SRVPRD_PATH_SIZE] = {};
    if (const short r = srvPrd_FullPath_Get(kSingleDefinitionFileId, path); r != 0) {
        return r;
    }
    const auto bytes = plat::readFileBytes(path);
    if (!bytes) {
        return SRVPRD_ERR_FILE;
    }
    const bool chinese = kestrom::runLanguage() == CICMCountry::kChinese;
    kestrom::table::TableText text(*bytes);
    const auto countLine = text.line(kLineMax);
    const long long count =
        countLine ? numberField(shortColumn(countLine->substr(0, countLine->find(',')))) : 0;
    (void)text.line(kLineMax);
    std::string scratch;
    // The count is an upper bound. An incomplete record or one with too few columns ends the
    // search early, so definitions behind it are not reached.
    for (long long n = 0; n < count; ++n) {
        std::string_view recordText;
        if (text.record(scratch, recordText) != kestrom::table::TableText::RecordStatus::Complete) {
            break;
        }
        *record = SPrdFnc_Data{};
        if (!fillRecord(recordText, chinese, *record)) {
            break;
        }
        if (plat::bufferText(record->szName) == name) {
            *found = 1;
            break;
        }
    }
    // A name that is not there is no error: the result is 0 with found left at 0, so callers must
    // test both.
    return 0;
}
