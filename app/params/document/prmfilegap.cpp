/*
 * Turns what went wrong while loading a parameter file into messages for the user. One check reads
 * the file's text again and compares it with the number of lines the reader took; the other counts
 * the records marked as refused. Both name the first code and a count through one helper, and
 * fileReadNotice joins them. The line count comes from the set's shared progress counter, so ask
 * before a drive transfer overwrites it.
 */
#include "params/document/prmfilegap.h"

#include "drive/funccodenumber.h"
#include "ids/stringids.h"
#include "kestrom/paramset.h"
#include "kestrom/result.h"
#include "params/document/prmdataset.h"
#include "params/document/prmfilelines.h"
#include "platform/lineio.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"

namespace drovane {

namespace {

// format names many codes, formatOne a single one.
std::string firstAndCountText(std::uint32_t format, std::uint32_t formatOne, const SPrdFnc_Data& first,
                              int count) {
    const std::string text = platqt::loadString(count == 1 ? formatOne : format);
    const std::string number = FuncCodeToNumber(plat::bufferText(first.szName));
    return plat::fillPlaceholders(plat::fillPlaceholders(text, "%s", {number}), "%d",
                                  {plat::formatInt(count)});
}

} // namespace

std::string codeLineGapText(CPrmDataSet& set, const std::string& path) {
    const auto text = plat::readFileBytes(path);
    if (!text) {
        return {};
    }
    const int count = kestrom::funcCount(set);
    // The progress counter still holds the number of lines the file reader took.
    const auto gap = codeLineGap(*text, count, kestrom::progressDone(set).load());
    if (!gap) {
        return {};
    }
    // All codes from the gap onwards count as affected: with 100 codes and a gap at 91, the
    // message says 100 - 91 + 1 = 10.
    return gap->fileEnds ? firstAndCountText(kIdsFileCodesEnd, kIdsFileCodesEndOne,
                                             kestrom::record(set, gap->first), count - gap->first + 1)
                         : firstAndCountText(kIdsFileCodeUnreadable, kIdsFileCodeUnreadableOne,
                                             kestrom::record(set, gap->first), count - gap->first + 1);
}

std::string refusedValuesText(const CPrmDataSet& set) {
    const SPrdFnc_Data* first = nullptr;
    int refused = 0;
    for (int i = 1; i <= kestrom::funcCount(set); ++i) {
        const SPrdFnc_Data& rec = kestrom::record(set, i);
        if (rec.nTransferMark == SRVPRD_MARK_FILE_VALUE) {
            first = first != nullptr ? first : &rec;
            ++refused;
        }
    }
    return first != nullptr
               ? firstAndCountText(kIdsFileValuesRefused, kIdsFileValueRefusedOne, *first, refused)
               : std::string();
}

std::string fileReadNotice(CPrmDataSet& set, const std::string& path) {
    const std::string gap = codeLineGapText(set, path);
    const std::string refused = refusedValuesText(set);
    // At least one text is empty here, so joining them gives the other one without a stray line
    // break.
    if (gap.empty() || refused.empty()) {
        return gap + refused;
    }
    return gap + "\n" + refused;
}

} // namespace drovane
