/*
 * Answers questions about a parameter set from its records alone and builds the texts shown for
 * them. The option mask is parsed first and then spread over the group options, while the group
 * choice is derived the other way, from the selection of each group's first code. The error text
 * of a code falls back on its range text when nothing else explains the refusal. Functions given a
 * code number count from 1, but direct access to stFunc counts from 0.
 */
#include "params/document/prmsetlogic.h"

#include "ids/stringids.h"
#include "Kestrom.h"
#include "params/chart/prmgroupentries.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"

#include <QDateTime>
#include <QLocale>

namespace drovane {

namespace {

constexpr int kSetAbsentMark = 1;
constexpr std::size_t kCustomListSearched = 1501;
constexpr int kSetErrorTextSize = 600;

// Categories whose range is two numbers.
bool hasNumericRange(int category) noexcept {
    switch (category) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 12:
    case 14:
        return true;
    default:
        return false;
    }
}

} // namespace

long parseOptionMask(std::string_view text) noexcept {
    const std::string_view trimmed = plat::trim(text);
    if (trimmed.empty()) {
        return -1;
    }
    return static_cast<long>(plat::parseLeadingHex(trimmed));
}

// Bit 0 is group 1, so mask 5 turns on groups 1 and 3. The -1 that parseOptionMask returns for
// empty text has every bit set and turns on all groups.
void applyOptionMask(SPrdPara_Data& set, long mask) noexcept {
    for (int i = 0; i < SRVPRD_GROUP_OPTIONS; ++i) {
        set.nGroupOption[i] = ((static_cast<unsigned long>(mask) >> i) & 1UL) != 0 ? 1 : 0;
    }
}

bool IsAnyChanged(const SPrdPara_Data& set) noexcept {
    for (const SPrdFnc_Data& rec : set.stFunc) {
        if (rec.wDispFlags == 0) {
            continue;
        }
        const int mark = rec.nTransferMark;
        const bool unsent = mark != 0 && mark != kSetAbsentMark && mark != SRVPRD_ERR_READ_ONLY &&
                            mark != SRVPRD_ERR_PROTECTED && mark != SRVPRD_MARK_FILE_VALUE;
        // The exempt marks silence only the mark itself; a record with bChanged set still counts,
        // whatever its mark.
        if (rec.bChanged != 0 || unsent) {
            return true;
        }
    }
    return false;
}

// A set without groups gives count 0 with all still true. Groups past the limit affect neither
// flags nor all.
GroupChoice groupChoiceOf(const SPrdPara_Data& set) noexcept {
    GroupChoice choice;
    for (int i = 0; i < kestrom::funcCount(set); ++i) {
        if (!startsGroup(set, i)) {
            continue;
        }
        const SPrdFnc_Data& rec = set.stFunc[i];
        if (choice.count == SRVPRD_GROUP_OPTIONS) {
            break;
        }
        const int selected = rec.bSelected != 0 ? 1 : 0;
        choice.flags[static_cast<std::size_t>(choice.count)] = selected;
        choice.all = choice.all && selected != 0;
        ++choice.count;
    }
    return choice;
}

// A table with no free entry among those searched is left unmarked. A marked entry no longer
// counts as free, so a second call would mark the next free one.
void markCustomListEnd(std::span<SPrdGrp_Data> table) noexcept {
    const std::size_t searched = std::min(table.size(), kCustomListSearched);
    for (std::size_t i = 0; i < searched; ++i) {
        SPrdGrp_Data& entry = table[i];
        if (entry.nFirst == 0 && entry.szName[0] == '\0') {
            entry.nFirst = -1;
            return;
        }
    }
}

std::string rangeTextOf(const SPrdPara_Data& set, int i) {
    if (!kestrom::isValidIndex(set, i)) {
        return {};
    }
    const SPrdFnc_Data& rec = kestrom::record(set, i);
    int category = SRVPRD_CATEGORY_OTHER;
    if (srvPrd_Para_No_Skubun_Rd(&set, i, &category) == SRVPRD_OK && hasNumericRange(category)) {
        // The casts drop any fraction, so a limit of 1.9 is shown as 1.
        const std::string low = plat::formatInt(static_cast<long long>(rec.dMin));
        const std::string high = plat::formatInt(static_cast<long long>(rec.dMax));
        return plat::fillPlaceholders(platqt::loadString(kIdsSettingRange), "%d", {low, high});
    }
    return std::string(plat::bufferText(rec.szHelp));
}

// The first reason that applies wins: a transfer mark, then the code's own write check, then its
// range. An invalid number gives only the prefix, such as "(12): ".
std::string codeErrorTextOf(const SPrdPara_Data& set, int i) {
    std::string text = "(" + plat::formatInt(i) + "): ";
    if (!kestrom::isValidIndex(set, i)) {
        return text;
    }
    const int mark = kestrom::record(set, i).nTransferMark;
    if (mark != 0) {
        char reason[kSetErrorTextSize] = {};
        srvPrd_ErrString_Get(mark, kSetErrorTextSize, reason);
        // The number goes in before the reason, so a "%d" inside the reason text is not taken for
        // a placeholder.
        const std::string withMark =
            plat::fillPlaceholders(platqt::loadString(kIdsTransferMark), "%d", {plat::formatInt(mark)});
        return text + plat::fillPlaceholders(withMark, "%s", {plat::bufferText(reason)});
    }
    switch (srvPrd_Fnc_Chk(&set, i)) {
    case SRVPRD_ERR_READ_ONLY:
        return text + platqt::loadString(kIdsCodeReadOnly);
    case -42:
        return text + platqt::loadString(kIdsCodeNotWritable);
    default:
        return text + rangeTextOf(set, i);
    }
}

// fromSecsSinceEpoch gives local time, so the same t reads differently in another time zone.
std::string dateTimeStamp(std::time_t t) {
    const QDateTime when = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(t));
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    // The time is always shown in 24 hours, whatever the locale's habit.
    const QString time = when.time().toString(QStringLiteral("HH:mm:ss"));
    return (date + QStringLiteral(" - ") + time).toStdString();
}

} // namespace drovane
