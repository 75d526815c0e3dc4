#include "params/document/prmfilegap.h"

#include "drive/funccodenumber.h"
#include "ids/stringids.h"
#include "kestrom/paramset.h"
#include "params/document/prmdataset.h"
#include "params/document/prmfilelines.h"
#include "platform/lineio.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"

namespace drovane {

std::string codeLineGapText(CPrmDataSet& set, const std::string& path) {
    const auto text = plat::readFileBytes(path);
    if (!text) {
        return {};
    }
    const int count = kestrom::funcCount(set);
    const auto gap = codeLineGap(*text, count, kestrom::progressDone(set).load());
    if (!gap) {
        return {};
    }
    const std::string number = FuncCodeToNumber(plat::bufferText(kestrom::record(set, gap->first).szName));
    const std::string kept = plat::formatInt(count - gap->first + 1);
    const std::string format = platqt::loadString(gap->fileEnds ? kIdsFileCodesEnd : kIdsFileCodeUnreadable);
    return plat::fillPlaceholders(plat::fillPlaceholders(format, "%s", {number}), "%d", {kept});
}

} // namespace drovane
