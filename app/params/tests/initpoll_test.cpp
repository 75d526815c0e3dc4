/*
 * Scripted status reads drive a polling series without a device, to check how it ends and what it
 * leaves in the job.
 */
#include "params/autotuning/initpoll.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using drovane::InitPollEnd;
using drovane::InitPollJob;

struct Answer {
    int result;
    short status;
};

TEST(InitPoll, SeriesEndsAtTheFirstClearOrFailingRead) {
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        InitPollEnd end;
        int taken;
        int readResult;
    };
    // The bit of value 4 means busy, so 0x7004 is busy and 1 is clear. A nonzero result ends the
    // series even with status 0, and ten busy reads exhaust it.
    const Case cases[] = {
        {"clear at once", {{0, 0}}, InitPollEnd::Clear, 1, 0},
        {"busy, then clear with other bits", {{0, 4}, {0, 4}, {0, 1}}, InitPollEnd::Clear, 3, 0},
        {"a failing read", {{0, 4}, {-79, 0}}, InitPollEnd::ReadFailed, 2, -79},
        {"busy every time", std::vector<Answer>(10, {0, 0x7004}), InitPollEnd::StillBusy, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InitPollJob job;
        job.interval = std::chrono::milliseconds(0);
        std::size_t next = 0;
        job.readStatus = [&](short* status) {
            // at() throws when the series reads more often than scripted, so an eleventh read
            // would fail the test.
            const Answer a = c.answers.at(next++);
            *status = a.status;
            return a.result;
        };
        EXPECT_EQ(drovane::initPollProgress(job), 0);
        drovane::runInitPollSeries(job, std::stop_token());
        EXPECT_EQ(job.end.load(), c.end);
        EXPECT_EQ(job.taken.load(), c.taken);
        EXPECT_EQ(job.readResult.load(), c.readResult);
        // Progress is 100 after a failed or exhausted series too: it tells that polling is over,
        // not that it succeeded.
        EXPECT_EQ(drovane::initPollProgress(job), 100);
    }
}

TEST(InitPoll, StopEndsThePauseWithoutAnotherRead) {
    InitPollJob job;
    job.interval = std::chrono::hours(1);
    int reads = 0;
    job.readStatus = [&](short*) { return ++reads, 0; };
    std::stop_source stop;
    stop.request_stop();
    // With the stop already requested, the hour-long pause must not be waited out, and no read may
    // come before the stop is noticed.
    drovane::runInitPollSeries(job, stop.get_token());
    EXPECT_EQ(job.end.load(), InitPollEnd::Stopped);
    EXPECT_EQ(reads, 0);
}

} // namespace
