#include "params/document/prmtransfer.h"

#include "Kestrom.h"
#include "kestrom/connectedset.h"
#include "platform/text.h"
#include "settings/filenames.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr int kPollKind = 0;
constexpr int kCancelKind = 1;
constexpr int kLastPercentWhileRunning = 99;

// A transfer that counted no steps still reports one, so that the dialog sees its end.
void closeProgress(SPrdPara_Data& set, int result, bool countedNothingOnly) {
    const bool nothingCounted =
        kestrom::progressTotal(set).load() == 0 && kestrom::progressDone(set).load() == 0;
    if (!countedNothingOnly || nothingCounted) {
        kestrom::progressTotal(set).store(1);
        kestrom::progressDone(set).store(1);
    }
    if (result != SRVPRD_OK) {
        kestrom::progressDone(set).store(-1);
    }
}

void finish(SPrmTransferJob& job, int result) {
    job.nResult.store(result);
    // The worker has let go of the set from here on.
    job.ended.store(true);
    job.ended.notify_all();
}

} // namespace

void SPrmTransferJob::setRow(int row) {
    plat::copyBounded(pszRow, plat::formatInt(row));
}

void abandonTransfer(SPrmTransferJob& job) {
    if (job.ended.load()) {
        return;
    }
    int running = -1;
    job.nResult.compare_exchange_strong(running, SRVPRD_ERR_CANCEL);
    kestrom::progressDone(*job.pSet).store(-1);
    job.ended.store(true);
    job.ended.notify_all();
}

int ReadThreadProc(SPrmTransferJob& job) {
    SPrdPara_Data& set = *job.pSet;
    const int r = srvPrd_Para_ComRd(job.pszFile, job.pszRow, job.nInvType, job.bReload, &set);
    closeProgress(set, r, r != SRVPRD_OK);
    finish(job, r);
    return 0;
}

int WriteThreadProc(SPrmTransferJob& job) {
    SPrdPara_Data& set = *job.pSet;
    const int r = srvPrd_Para_ComWt(job.pszFile, job.pszRow, job.nInvType, job.nMode, &set, 0, 0,
                                    job.bWriteY97, job.bReread);
    if (r == SRVPRD_OK && job.nConnectTarget == kSingleRowTarget && job.nMode == SRVPRD_WRITE_ALL) {
        // The copy adapter keeps the flags of the last whole write; they are cleared once it is done. Its
        // outcome does not change the write's.
        int station = 0;
        if (srvPrd_TargetAmpKyoku_Rd(&station) == SRVPRD_OK) {
            static_cast<void>(srvPrd_Para_Dat_Exist2(station));
        }
    }
    closeProgress(set, r, r != SRVPRD_OK);
    finish(job, r);
    return 0;
}

int TransferProgress(int kind, SPrmTransferJob& job) {
    SPrdPara_Data& set = *job.pSet;
    if (kind == kCancelKind) {
        kestrom::cancelWord(set).store(SRVPRD_ERR_CANCEL);
        // The worker's own result wins once it ends; until then the job reads as cancelled.
        int running = -1;
        job.nResult.compare_exchange_strong(running, SRVPRD_ERR_CANCEL);
        return 0;
    }
    if (kind != kPollKind) {
        return 0;
    }
    if (job.ended.load()) {
        return job.nResult.load() == SRVPRD_OK ? 100 : -1;
    }
    const int done = kestrom::progressDone(set).load();
    const int total = kestrom::progressTotal(set).load();
    if (done <= 0 || total <= 0) {
        return 0;
    }
    return std::min(static_cast<int>(static_cast<long long>(done) * 100 / total), kLastPercentWhileRunning);
}

} // namespace drovane
