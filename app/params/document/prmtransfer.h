// The drive transfers of a parameter set as jobs of whoever shows them: the job both the worker and the
// progress callback hold, the two worker procedures and the callback, and the sink a transfer is run
// through. No widgets.
//
// The job is shared (std::shared_ptr) by the worker and the callback, so it lives as long as either
// needs it. What both touch is atomic: the set's progress and cancel words (through kestrom::progressDone
// and its siblings), nResult and the ended flag. The callback reports at most 99 % until the worker has
// taken its last step, then 100 or -1, so the dialog never ends while the worker still uses the set.
#pragma once

#include "kestrom/paramset.h"
#include "platform/qt/worker.h"
#include "ui/progress/progressprotocol.h"

#include <atomic>
#include <functional>
#include <memory>

namespace drovane {

struct SPrmTransferJob {
    const char* pszFile = nullptr;  // always null: drive transfers
    char pszRow[12] = {};           // the connection row as decimal text
    int nMode = 0;                  // write mode: 0 changed codes, 1 all codes, 2 codes off their default
    int nInvType = 0;               // the set's inverter type
    SPrdPara_Data* pSet = nullptr;  // the set; it outlives the worker (its owner waits for ended)
    std::atomic<int> nResult{-1};   // the Kestrom result; -1 until the worker ends, -31 once cancelled
    int bWriteY97 = 0;              // write: the y97 flag
    int bReread = 0;                // write: read the set back after it
    int bReload = 0;                // read: load the table and refresh it from the drive
    int nConnectTarget = 0;         // the application's connection target when the job was made
    std::atomic<bool> ended{false}; // the worker has taken its last step

    // Sets the row text of row.
    void setRow(int row);
    // Blocks until the worker has ended.
    void waitEnded() const { ended.wait(false); }
};

// Ends a job whose worker procedure never ran (its worker dropped it when it was told to stop): the
// job reads as cancelled and failed. Nothing for a job that has ended.
void abandonTransfer(SPrmTransferJob& job);

// Calls abandonTransfer for its job when it goes: the worker procedure's callable holds one, so that a
// job is ended whether its procedure ran or was dropped.
class TransferEndGuard {
public:
    explicit TransferEndGuard(std::shared_ptr<SPrmTransferJob> job) : job_(std::move(job)) {}
    TransferEndGuard(const TransferEndGuard&) = delete;
    TransferEndGuard& operator=(const TransferEndGuard&) = delete;
    ~TransferEndGuard() { abandonTransfer(*job_); }

private:
    std::shared_ptr<SPrmTransferJob> job_;
};

// The worker procedures: the whole-set read or write of the job's set; they always end the job.
int ReadThreadProc(SPrmTransferJob& job);
int WriteThreadProc(SPrmTransferJob& job);

// The progress callback on the user-interface thread. Kind 0: the progress in percent (at most 99 while
// the worker runs, then 100 on success or -1). Kind 1 (Cancel): asks the transfer to stop at its next
// exchange; returns 0.
int TransferProgress(int kind, SPrmTransferJob& job);

// Whoever runs a set's drive transfer for the user. The set hands it the work and the progress callback
// (TransferProgress of the job); the sink runs the work on a worker, shows how far it got from the
// callback's polls, lets the user cancel through the callback, and returns once it shows the transfer no
// more. The work may still run then (given up after a cancel), or never have run (its worker dropped it);
// the set waits for the job's end either way, so the sink keeps no copy of the work past its return.
class TransferProgressSink {
public:
    using Work = platqt::Worker::Job;
    using Progress = std::function<int(int kind)>;

    TransferProgressSink() = default;
    TransferProgressSink(const TransferProgressSink&) = delete;
    TransferProgressSink& operator=(const TransferProgressSink&) = delete;
    virtual ~TransferProgressSink() = default;

    virtual void runTransfer(TransferDirection direction, Work work, Progress progress) = 0;
};

} // namespace drovane
