#include "table/table_record.h"

#include "kestrom/convert.h"
#include "kestrom/result.h"
#include "platform/text.h"
#include "table/fields.h"
#include "table/table_codes.h"

#include <cstdint>
#include <cstring>

namespace kestrom::table {

namespace {

constexpr std::size_t kColumns = 23;

// Column numbers of the table file, 1-based as the file's description counts them.
enum Column : std::size_t {
    kIndex = 1,
    kGroup,
    kNumber,
    kTitleChinese,
    kTitleEnglish,
    kHelpChinese,
    kHelpEnglish,
    kDefault,
    kStopOnly,
    kMin,
    kMax,
    kStep,
    kUnit,
    kHex,
    kWireGroup,
    kVisible,
    kReadOnly,
    kAttribute,
    kScope,
    kEditKind,
    kSpecial,
    kAccess,
};

template <typename T>
T lowBits(long long v) noexcept {
    return static_cast<T>(static_cast<unsigned long long>(v));
}

void fillName(std::string_view group, std::string_view number, SPrdFnc_Data& rec) {
    char name[3 + kShortFieldMax] = {};
    name[0] = groupLetterOfColumn(numberField(group));
    std::size_t len = 1;
    if (number.size() == 1) {
        name[len++] = '0';
    }
    number.copy(name + len, number.size());
    len += number.size();
    plat::copyBounded(rec.szName, std::string_view(name, len));
    rec.nNumber = static_cast<std::int32_t>(numberField(plat::bufferText(rec.szName).substr(1)));
}

} // namespace

bool fillTableRecord(std::string_view text, const RecordContext& ctx, SPrdFnc_Data& rec) {
    std::string_view cols[kColumns];
    if (splitColumns(text, cols) < kColumns) {
        return false;
    }
    const auto col = [&](Column c) { return cols[c - 1]; };
    const auto num = [&](Column c) { return numberField(shortColumn(col(c))); };
    const auto val = [&](Column c) { return valueField(shortColumn(col(c))); };

    rec.nIndex = lowBits<std::int32_t>(num(kIndex));
    rec.bChanged = 0;
    fillName(shortColumn(col(kGroup)), shortColumn(col(kNumber)), rec);

    const std::string_view titleOwn = longColumn(ctx.chinese ? col(kTitleChinese) : col(kTitleEnglish));
    const std::string_view titleOther = longColumn(ctx.chinese ? col(kTitleEnglish) : col(kTitleChinese));
    plat::copyBounded(rec.szTitle, titleOwn.empty() ? titleOther : titleOwn);
    plat::copyBounded(rec.szHelp, longColumn(ctx.chinese ? col(kHelpChinese) : col(kHelpEnglish)));

    const double def = val(kDefault);
    rec.dDefault = def;
    for (double& init : rec.dInitValue) { // every initial-value set starts from the table's default
        init = def;
    }
    rec.bStopOnly = lowBits<std::uint8_t>(num(kStopOnly));
    rec.dMin = val(kMin);
    rec.dMax = val(kMax);
    rec.dStep = val(kStep);
    setUnitCategoryText(rec, longColumn(col(kUnit)));
    rec.bHex = lowBits<std::uint8_t>(num(kHex));
    rec.nGroupCode = lowBits<std::int32_t>(num(kWireGroup));
    rec.bVisible = lowBits<std::uint8_t>(num(kVisible));
    rec.bReadOnly = lowBits<std::uint8_t>(num(kReadOnly));
    rec.wAttribute = lowBits<std::uint16_t>(num(kAttribute));
    rec.nScope = lowBits<std::uint8_t>(num(kScope));
    rec.nEditKind = lowBits<std::uint16_t>(num(kEditKind));

    // The display flags and the step follow from the attribute; for a rating attribute the table's step
    // is the direction of the step.
    srvPrd_wZokusei_XRd(static_cast<short>(rec.wAttribute), 0, nullptr, 0.0, nullptr, &rec.wDispFlags,
                        &rec.dStep, nullptr, 0.0, ctx.u97, ctx.u98, 0);
    if (rec.szTitle[0] == '\0') {
        rec.wDispFlags = 0;
        rec.bVisible = 0;
    }
    std::memset(rec.bFilter, 0, 10);
    rec.bSpecial = ctx.convertSpecial ? specialFlagsOfCode(num(kSpecial)) : 0;
    rec.nAccessLevel = static_cast<std::int16_t>(lowBits<std::int8_t>(num(kAccess)));
    rec.dValue = def;
    rec.dPrevValue = def;
    rec.dRefValue = def;
    rec.bListed = 1;
    return true;
}

} // namespace kestrom::table
