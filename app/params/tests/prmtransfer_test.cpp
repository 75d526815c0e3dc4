/*
 * Checks how a transfer's progress and outcome reach the window that polls it. The worker reports
 * through counters in the set and through the job's result and end flag; TransferProgress turns
 * these into a percentage, 100 for success or -1 for failure, and passes a cancel request the
 * other way. The last test covers the guard that ends a job whose procedure did not run.
 */
#include "kestrom/result.h"
#include "params/document/prmtransfer.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace drovane;

class TransferProgressTest : public ::testing::Test {
protected:
    TransferProgressTest() { job_.pSet = set_.get(); }

    // Plays the worker's part by writing the counters that live in the set, not in the job.
    void progress(int total, int done) {
        kestrom::progressTotal(*set_).store(total);
        kestrom::progressDone(*set_).store(done);
    }
    void end(int result) {
        // The result is stored before the end flag, so a poller that sees the flag also finds the
        // final result.
        job_.nResult.store(result);
        job_.ended.store(true);
    }

    // Declared before job_, so the set outlives the job that points to it.
    std::unique_ptr<SPrdPara_Data> set_ = std::make_unique<SPrdPara_Data>();
    SPrmTransferJob job_;
};

TEST_F(TransferProgressTest, StaysBelowCompletionUntilTheWorkerEnds) {
    struct Case {
        int total;
        int done;
        int percent;
    };
    // 50 of 200 is 25. A finished count is held at 99 until the job has ended, a total of 0 gives
    // 0 instead of a division, and a negative count is raised to 0.
    const Case cases[] = {{99, 0, 0}, {0, 0, 0}, {200, 50, 25}, {10, 10, 99}, {1, 1, 99}, {5, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << "/" << c.done);
        progress(c.total, c.done);
        EXPECT_EQ(TransferProgress(0, job_), c.percent);
    }
    end(SRVPRD_OK);
    EXPECT_EQ(TransferProgress(0, job_), 100);
}

TEST_F(TransferProgressTest, AFailedWorkerReportsFailure) {
    // The counters say complete, so the -1 can only come from the worker's result.
    progress(1, 1);
    end(-74);
    EXPECT_EQ(TransferProgress(0, job_), -1);
}

TEST_F(TransferProgressTest, CancelAsksTheTransferToStopAndTheWorkerHasTheLastWord) {
    EXPECT_EQ(job_.nResult.load(), -1);
    EXPECT_EQ(TransferProgress(1, job_), 0);
    EXPECT_EQ(kestrom::cancelWord(*set_).load(), SRVPRD_ERR_CANCEL);
    EXPECT_EQ(job_.nResult.load(), SRVPRD_ERR_CANCEL);
    // A transfer that got through before it saw the cancel word keeps its success.
    end(SRVPRD_OK);
    // The job has already ended, so this late cancel must not overwrite its result.
    EXPECT_EQ(TransferProgress(1, job_), 0);
    EXPECT_EQ(job_.nResult.load(), SRVPRD_OK);
}

TEST(TransferJob, RowTextFitsItsField) {
    SPrmTransferJob job;
    job.setRow(32);
    EXPECT_STREQ(job.pszRow, "32");
    // Eleven characters with the sign, so the field needs room for at least twelve.
    job.setRow(-2147483647);
    EXPECT_STREQ(job.pszRow, "-2147483647");
}

} // namespace

namespace {

TEST(TransferJob, ADroppedProcedureStillEndsItsJob) {
    auto set = std::make_unique<SPrdPara_Data>();
    auto job = std::make_shared<drovane::SPrmTransferJob>();
    job->pSet = set.get();
    { const drovane::TransferEndGuard dropped(job); }
    // The guard's destructor ran at the closing brace and found the job not ended, so it stored
    // the cancel result and set the flag. Without that, a poller would wait forever.
    EXPECT_TRUE(job->ended.load());
    EXPECT_EQ(job->nResult.load(), SRVPRD_ERR_CANCEL);
    EXPECT_EQ(drovane::TransferProgress(0, *job), -1);

    // A job its procedure ended keeps its result.
    auto done = std::make_shared<drovane::SPrmTransferJob>();
    done->pSet = set.get();
    done->nResult.store(0);
    done->ended.store(true);
    { const drovane::TransferEndGuard ran(done); }
    EXPECT_EQ(done->nResult.load(), 0);
}

} // namespace
