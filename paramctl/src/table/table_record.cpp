#include "table/table_record.h"

#include "convert/main_coding.h"
#include "kestrom/result.h"
#include "platform/text.h"
#include "table/fields.h"
#include "table/table_codes.h"
#include "unit_text.h"

#include <cstdint>
#include <cstring>

namespace kestrom::table {

namespace {

template <typename T>
T lowBits(long long v) noexcept {
    return static_cast<T>(static_cast<unsigned long long>(v));
}

void fillName(std::string_view group, std::string_view number, SPrdFnc_Data& rec) noexcept {
    // Written straight into the record: a short field holds no byte from 0x80 up, so cutting the
    // name to its buffer never splits a character and needs no boundary search.
    constexpr std::size_t kRoom = sizeof rec.szName - 1;
    char* const name = rec.szName;
    std::size_t len = 0;
    name[len++] = groupLetterOfColumn(numberField(group));
    if (number.size() == 1) {
        name[len++] = '0';
    }
    len += number.copy(name + len, kRoom - len);
    name[len] = '\0';
    rec.nNumber = static_cast<std::int32_t>(numberField(std::string_view(name + 1, len - 1)));
}

} // namespace

bool fillTableRecord(std::string_view text, const RecordContext& ctx, SPrdFnc_Data& rec) {
    // The columns are taken in file order, each once: 1 index, 2 group, 3 number, 4 and 5 titles, 6 and 7
    // help (Chinese, English), 8 default, 9 stop only, 10 minimum, 11 maximum, 12 step, 13 unit and
    // category, 14 hexadecimal, 15 wire group, 16 visible, 17 read only, 18 attribute, 19 write scope,
    // 20 edit kind, 21 special value, 22 access level. The 23rd (the end mark) needs the 22nd comma.
    ColumnCursor cursor(text, ctx.newline);
    const auto num = [&cursor] { return numberField(cursor.shortField()); };
    const auto val = [&cursor] { return valueField(cursor.shortField()); };

    rec.nIndex = lowBits<std::int32_t>(num());
    rec.bChanged = 0;
    const std::string_view group = cursor.shortField();
    const std::string_view number = cursor.shortField();
    fillName(group, number, rec);

    const std::string_view titleChinese = longColumn(cursor.column());
    const std::string_view titleEnglish = longColumn(cursor.column());
    const std::string_view helpChinese = cursor.column();
    const std::string_view helpEnglish = cursor.column();
    const std::string_view titleOwn = ctx.chinese ? titleChinese : titleEnglish;
    plat::copyBounded(rec.szTitle, titleOwn.empty() ? (ctx.chinese ? titleEnglish : titleChinese) : titleOwn);
    plat::copyBounded(rec.szHelp, longColumn(ctx.chinese ? helpChinese : helpEnglish));

    const double def = val();
    rec.dDefault = def;
    for (double& init : rec.dInitValue) { // every initial-value set starts from the table's default
        init = def;
    }
    rec.bStopOnly = lowBits<std::uint8_t>(num());
    rec.dMin = val();
    rec.dMax = val();
    rec.dStep = val();
    setUnitCategoryText(rec, longColumn(cursor.column()));
    rec.bHex = lowBits<std::uint8_t>(num());
    rec.nGroupCode = lowBits<std::int32_t>(num());
    rec.bVisible = lowBits<std::uint8_t>(num());
    rec.bReadOnly = lowBits<std::uint8_t>(num());
    rec.wAttribute = lowBits<std::uint16_t>(num());
    rec.nScope = lowBits<std::uint8_t>(num());
    rec.nEditKind = lowBits<std::uint16_t>(num());
    const long long special = num();
    rec.nAccessLevel = static_cast<std::int16_t>(lowBits<std::int8_t>(num()));
    if (!cursor.complete()) {
        return false;
    }

    // The display flags and the step follow from the attribute; for a rating attribute the table's step
    // is the direction of the step.
    const convert::MainCoding coding{static_cast<std::uint8_t>(rec.wAttribute & 0xFFU), 0.0, ctx.u98, 0,
                                     convert::ratingDirectionOfStep(rec.dStep)};
    const convert::Display display = convert::mainDisplay(coding, 0.0);
    rec.wDispFlags = display.flags();
    rec.dStep = display.step;
    if (rec.szTitle[0] == '\0') {
        rec.wDispFlags = 0;
        rec.bVisible = 0;
    }
    std::memset(rec.bFilter, 0, 10);
    rec.bSpecial = ctx.convertSpecial ? specialFlagsOfCode(special) : 0;
    rec.dValue = def;
    rec.dPrevValue = def;
    rec.dRefValue = def;
    rec.bListed = 1;
    return true;
}

} // namespace kestrom::table
