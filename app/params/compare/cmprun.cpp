/*
 * Builds a second set, loads a file or the drive into it and compares it with the document's set
 * into the caller's table. The outcome tells the caller what happened: messageId for a failure to
 * report, loadResult from the load, fileGap as a notice on a file that did load, and count with ok
 * once compared.
 */
#include "params/compare/cmprun.h"

#include "ids/stringids.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "params/compare/cmptable.h"
#include "params/document/prmdataset.h"
#include "params/document/prmfilegap.h"
#include "platform/text.h"

#include <array>
#include <new>

namespace drovane {

namespace {

constexpr int kModelCodeItem = 3;

std::unique_ptr<CPrmDataSet> makeOtherSet(const CompareSources& sources) {
    try {
        auto other = CPrmDataSet::Create(sources.invType);
        // The load works on this copy, so the document's own values are not overwritten by it.
        other->CopyFrom(sources.set->set());
        return other;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

CompareOutcome runComparison(const CompareSources& sources, CmpResultTable& table,
                             TransferProgressSink& progress) {
    CompareOutcome outcome;
    if (sources.set == nullptr) {
        return outcome;
    }
    std::unique_ptr<CPrmDataSet> other = makeOtherSet(sources);
    if (!other) {
        outcome.messageId = kIdsCompareNoMemory;
        return outcome;
    }
    const bool fromFile = !sources.path.empty();
    if (fromFile) {
        outcome.loadResult = other->OpenFile(sources.path);
        if (outcome.loadResult == SRVPRD_OK) {
            outcome.fileGap = fileReadNotice(*other, sources.path);
        }
        std::array<char, SRVPRD_INFO_TEXT_SIZE> model{};
        if (outcome.loadResult == SRVPRD_OK &&
            srvPrd_Para_Ctl_Inf_Rd(other->set(), kModelCodeItem, nullptr, model.data()) == SRVPRD_OK) {
            plat::copyBounded(sources.set->szCompareModel, plat::bufferText(model));
        }
    } else {
        outcome.loadResult = other->ReadFromDrive(sources.row, 0, progress);
    }
    // SRVPRD_ERR_ABSENT still lets the comparison go on; another error stops here, with the table
    // untouched.
    if (outcome.loadResult != SRVPRD_OK && outcome.loadResult != SRVPRD_ERR_ABSENT) {
        outcome.messageId = fromFile ? kIdsCompareFileFailed : kIdsCompareDriveFailed;
        return outcome;
    }
    outcome.count = compareSets(*sources.set, *other, table);
    // A count of 0 is a failure without a message: ok is false and messageId stays 0.
    outcome.ok = outcome.count > 0;
    return outcome;
}

} // namespace drovane
