// The progress dialog's protocol under a clock of the test's own: scripts of callback values and Cancel
// presses against when the dialog completes, ends, gives its worker up and what it shows meanwhile.
#include "ids/stringids.h"
#include "platform/qt/workerregistry.h"
#include "testsupport/languagescope.h"
#include "ui/progress/progressprotocol.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <QCoreApplication>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace drovane;

// Stands for an event that did not happen. The scripts' clock stops at 40000, so no recorded time
// can equal it.
constexpr std::uint32_t kNever = 0xFFFFFFFFu;

// The protocol with virtual timers: runUntil() moves the clock and fires what falls due, in time order.
class ScriptedProgress : public ProgressProtocol {
public:
    std::uint32_t now = 0;
    int bar = 0;
    // Sampled after OnTimer() returns, so an entry shows what that poll left on the bar, including
    // a poll that ended the dialog.
    std::vector<int> barAfterPoll; // the bar after each poll
    std::string message;
    std::string statusLine;
    std::vector<std::string> log; // "stop", "cancel", "box", "end" in the order they happened
    std::uint32_t completedAt = kNever;
    std::uint32_t endedAt = kNever;

    void start() { startTransfer(); }

    // The cancel times have to be in ascending order, because only the next one is looked at.
    // Whatever falls due exactly at until still fires, and the clock then stands at until even if
    // nothing happened. Timers survive the call, so a later call carries on from there, while
    // cancels apply to this call only.
    void runUntil(std::uint32_t until, const std::vector<std::uint32_t>& cancels = {}) {
        std::size_t nextCancel = 0;
        for (;;) {
            // The search starts afresh on each pass, since a handler may have bound or unbound
            // timers. When two are due at the same time the lower id wins, because the map is
            // ordered and the comparison is strict.
            std::optional<std::pair<std::uint32_t, int>> next;
            for (const auto& [id, time] : due_) {
                if (!next || time < next->first) {
                    next = std::make_pair(time, id);
                }
            }
            // A cancel at the same time as a timer goes first, as if the press had been waiting
            // when the timer fired.
            const bool cancelFirst =
                nextCancel < cancels.size() && (!next || cancels[nextCancel] <= next->first);
            // If the next cancel lies beyond until, so does the earliest timer, and the check
            // below ends the loop.
            if (cancelFirst && cancels[nextCancel] <= until) {
                now = cancels[nextCancel++];
                OnCancel();
                continue;
            }
            if (!next || next->first > until) {
                break;
            }
            now = next->first;
            const int id = next->second;
            // The timer is armed again before its handler runs. A handler that unbinds it then has
            // the last word; arming it afterwards would revive a timer just stopped.
            due_[id] = now + static_cast<std::uint32_t>(periods_[id]);
            OnTimer(id);
            if (id == IDT_PROGRESS_POLL) {
                barAfterPoll.push_back(bar);
            }
        }
        now = until;
    }

protected:
    std::uint32_t tickCount() override { return now; }
    // Binding an id that already runs overwrites its due time, which is how a second Cancel
    // restarts the time-out: bound at 1100 with 15000 it is due at 16100, bound again at 11100 at
    // 26100.
    void bindTimer(int id, int periodMs) override {
        periods_[id] = periodMs;
        due_[id] = now + static_cast<std::uint32_t>(periodMs);
    }
    // Erasing the due time is enough, because runUntil() picks timers from due_ alone. The period
    // left behind is overwritten by the next bind.
    void unbindTimer(int id) override { due_.erase(id); }
    void showBar(int position) override { bar = position; }
    void showMessageText(const std::string& text) override { message = text; }
    void showStatusLine(const std::string& text) override { statusLine = text; }
    void showCompleted(const std::string& /*cancelLabel*/) override { completedAt = now; }
    void endModal() override {
        endedAt = now;
        log.emplace_back("end");
    }
    void tellGivenUp() override { log.emplace_back("box"); }

private:
    std::map<int, std::uint32_t> due_;
    std::map<int, int> periods_;
};

// The callback's answers to the polls in turn (the last one repeats), and its calls of kind 1.
void answerPolls(ScriptedProgress& dialog, std::vector<int> values) {
    // The index is shared, so copies of the std::function go on counting together instead of each
    // starting from the first value.
    auto next = std::make_shared<std::size_t>(0);
    dialog.m_pfnProgress = [&dialog, values = std::move(values), next](int kind) {
        if (kind == kProgressCancel) {
            dialog.log.emplace_back("cancel");
            return 0;
        }
        // Polls past the end of the script repeat its last value. The list must not be empty, or
        // size() - 1 would wrap around. Calls of the cancel kind return earlier and do not use up
        // a value.
        const int value = values[std::min(*next, values.size() - 1)];
        ++*next;
        return value;
    };
}

int count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

struct Script {
    const char* name;
    std::vector<int> values;
    std::vector<std::uint32_t> cancels;
    // Changes the dialog's members before it starts. Most scripts leave it empty and run with the
    // default times.
    std::function<void(ScriptedProgress&)> setUp;
    // Expected:
    std::uint32_t completedAt;
    std::uint32_t endedAt;
    int result;
    std::vector<int> bars; // after each poll
    int cancelCalls;       // kind 1
    int boxes;
};

void PrintTo(const Script& script, std::ostream* out) {
    *out << script.name;
}

class ProgressScripts : public ::testing::TestWithParam<Script> {
protected:
    // Fixed texts make the expected messages independent of the installed language files.
    testsupport::LanguageScope texts{
        {{kIdsProgressClose, "Close"}, {kIdsProgressDone, "Done"}, {kIdsProgressCancelling, "Cancelling"}}};
};

TEST_P(ProgressScripts, Run) {
    const Script& script = GetParam();
    ScriptedProgress dialog;
    answerPolls(dialog, script.values);
    // Calling an empty std::function throws, so scripts without a setup have to be skipped here.
    if (script.setUp) {
        script.setUp(dialog);
    }
    dialog.start();
    EXPECT_EQ(dialog.m_nState, ProgressProtocol::kRunning);
    // 40000 lies well past the latest expected end, 26100, so a dialog that fails to end shows up
    // as endedAt still at kNever.
    dialog.runUntil(40000, script.cancels);

    EXPECT_EQ(dialog.completedAt, script.completedAt);
    EXPECT_EQ(dialog.endedAt, script.endedAt);
    EXPECT_EQ(dialog.m_nResult, script.result);
    EXPECT_EQ(dialog.barAfterPoll, script.bars);
    EXPECT_EQ(count(dialog.log, "cancel"), script.cancelCalls);
    EXPECT_EQ(count(dialog.log, "box"), script.boxes);
    // A second end, for example from a close timer left running, would be counted here.
    EXPECT_EQ(count(dialog.log, "end"), 1);
    EXPECT_EQ(dialog.m_nState, ProgressProtocol::kEnded);
    EXPECT_TRUE(dialog.runningTimers().empty());
}

std::vector<int> repeated(int value, int times) {
    return std::vector<int>(static_cast<std::size_t>(times), value);
}

// With the default times polls come at 400, 800 and so on, and a completed dialog closes 1500
// later: done at 400 gives 1900. Before a Cancel the bar holds its highest value, so 40, 30 shows
// 40, 40; after one a lower value shows. A failing poll leaves the bar alone. Giving up calls the
// callback with the cancel kind once more, so one press counts 2 calls and two presses 3. A
// time-out at 26100 comes after 65 polls, since 26100 / 400 is 65.25.
const Script kScripts[] = {
    {"DoneAtTheFirstPollClosesAfterTheDelay", {100}, {}, {}, 400, 1900, 0, {100}, 0, 0},
    {"CancelAfterCompletionClosesAtOnce", {100}, {1000}, {}, 400, 1000, 0, {100}, 0, 0},
    {"AboveHundredCompletesWithAFullBar", {40, 250}, {}, {}, 800, 2300, 0, {40, 100}, 0, 0},
    {"FailureEndsAtThatPollWithoutABox", {20, -1}, {}, {}, kNever, 800, -1, {20, 20}, 0, 0},
    {"TheBarNeverMovesBackBetweenCancels", {40, 30, 50, 100}, {}, {}, 1600, 3100, 0, {40, 40, 50, 100}, 0, 0},
    {"AfterCancelALowerValueShowsAndACancelledJobEndsSilently",
     {40, 40, 10, -31},
     {900},
     {},
     kNever,
     1600,
     -1,
     {40, 40, 10, 10},
     1,
     0},
    // Polls at 400, 800, ...; Cancel at 1100: the time-out falls due at 16100, after 40 polls.
    {"AWorkerThatNeverEndsIsGivenUpAfterTheTimeout",
     {50},
     {1100},
     {},
     kNever,
     16100,
     -1,
     repeated(50, 40),
     2,
     1},
    {"EachCancelRestartsTheTimeout", {50}, {1100, 11100}, {}, kNever, 26100, -1, repeated(50, 65), 3, 1},
    {"ASilentDialogGivesUpWithoutABox",
     {50},
     {1100},
     [](ScriptedProgress& d) { d.m_bSilent = 1; },
     kNever,
     16100,
     -1,
     repeated(50, 40),
     2,
     0},
    {"WithoutACallbackTheFirstPollFails",
     {0},
     {},
     [](ScriptedProgress& d) { d.m_pfnProgress = nullptr; },
     kNever,
     400,
     -1,
     {0},
     0,
     0},
    {"OtherTimesAreTheCallersOwn",
     {100},
     {},
     [](ScriptedProgress& d) {
         // The first poll is at 100 and already reports 100, so the dialog completes there and
         // closes 50 later, at 150.
         d.m_nPollPeriod = 100;
         d.m_nCloseDelay = 50;
     },
     100,
     150,
     0,
     {100},
     0,
     0},
};

// The script's name becomes part of the test's name, so it has to be unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Protocol, ProgressScripts, ::testing::ValuesIn(kScripts),
                         [](const auto& script) { return std::string(script.param.name); });

class ProgressProtocolTest : public ::testing::Test {
protected:
    void TearDown() override { platqt::waitForGivenUpWorkers(); }

    testsupport::LanguageScope texts{
        {{kIdsProgressClose, "Close"}, {kIdsProgressDone, "Done"}, {kIdsProgressCancelling, "Cancelling"}}};
};

TEST_F(ProgressProtocolTest, ShowsTheTextsAndRunsTheTimersOfEachState) {
    ScriptedProgress dialog;
    answerPolls(dialog, {30, 30, 100});
    dialog.start();
    EXPECT_EQ(dialog.runningTimers(), (std::map<int, int>{{IDT_PROGRESS_POLL, 400}}));
    // The poll at 400 comes before the Cancel at 450. Polling goes on beside the time-out, because
    // the job's end is still learned from the callback.
    dialog.runUntil(500, {450});
    EXPECT_EQ(dialog.message, "Cancelling");
    EXPECT_EQ(dialog.runningTimers(),
              (std::map<int, int>{{IDT_PROGRESS_POLL, 400}, {IDT_PROGRESS_TIMEOUT, 15000}}));
    // The polls at 800 and 1200 bring 30 and 100. Completion drops both the poll and the time-out
    // timer, so a time-out cannot overtake the closing delay.
    dialog.runUntil(1200);
    EXPECT_EQ(dialog.m_nState, ProgressProtocol::kCompleted);
    EXPECT_EQ(dialog.message, "Done");
    EXPECT_EQ(dialog.runningTimers(), (std::map<int, int>{{IDT_PROGRESS_CLOSE, 1500}}));
}

TEST_F(ProgressProtocolTest, AutoTuningShowsRunningAsZeroWithTheHooksTextAndStopsBeforeCancelling) {
    ScriptedProgress dialog;
    // Under auto-tuning 999 counts as running, although without it a value above 100 would
    // complete the dialog. The bar shows 0 and the number itself goes to the status hook.
    answerPolls(dialog, {999});
    dialog.m_bAutoTuning = 1;
    dialog.m_bSilent = 1;
    dialog.m_nTimeout = 1000;
    dialog.setStopHook([&dialog] { dialog.log.emplace_back("stop"); });
    dialog.setStatusTextHook([](int value) { return "status " + std::to_string(value); });
    dialog.start();
    dialog.runUntil(900, {850});
    EXPECT_EQ(dialog.barAfterPoll, (std::vector<int>{0, 0}));
    EXPECT_EQ(dialog.statusLine, "status 999");
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"stop", "cancel"}));
    // The Cancel at 850 plus the time-out of 1000 gives 1850. Giving up repeats the cancel call
    // but not the stop hook, and the silent flag keeps the box away.
    dialog.runUntil(2000);
    EXPECT_EQ(dialog.endedAt, 1850U);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"stop", "cancel", "cancel", "end"}));
}

TEST_F(ProgressProtocolTest, OutsideAutoTuningTheHooksAreNotCalled) {
    ScriptedProgress dialog;
    answerPolls(dialog, {50});
    bool called = false;
    dialog.setStopHook([&called] { called = true; });
    dialog.setStatusTextHook([&called](int) {
        called = true;
        return std::string();
    });
    dialog.start();
    dialog.runUntil(500, {450});
    EXPECT_FALSE(called);
    EXPECT_TRUE(dialog.statusLine.empty());
    // Cancelling itself still works without the hooks: the callback gets its one call of the
    // cancel kind.
    EXPECT_EQ(count(dialog.log, "cancel"), 1);
}

// A job that reports through an atomic word, as the callers' jobs do.
struct Job {
    std::atomic<int> progress = 0;
    std::atomic<bool> cancelled = false;
};

void runJob(ScriptedProgress& dialog, const std::shared_ptr<Job>& job, std::function<void(Job&)> work) {
    // The worker and the callback each hold the job, so it outlives whichever goes first. Both
    // have to be in place before start(), which launches the worker.
    dialog.m_pfnThreadProc = [job, work = std::move(work)](std::stop_token) { work(*job); };
    dialog.m_pfnProgress = [job](int kind) {
        if (kind == kProgressCancel) {
            job->cancelled = true;
            return 0;
        }
        return job->progress.load();
    };
    dialog.start();
}

TEST_F(ProgressProtocolTest, AWorkerThatReturnsWithoutReportingTheEndHasFailed) {
    ScriptedProgress dialog;
    // The job returns with its word still at 30, a value that means running. Without the check on
    // the returned worker the dialog would go on polling it.
    runJob(dialog, std::make_shared<Job>(), [](Job& job) { job.progress = 30; });
    // The order matters: first wait until the worker is idle, then deliver the event it posted,
    // and only then move the clock. None of this advances the virtual time, so the first poll is
    // still at 400.
    dialog.m_pThread->waitIdle();
    QCoreApplication::sendPostedEvents(); // the worker's return reaches the dialog's thread
    dialog.runUntil(400);
    EXPECT_EQ(dialog.endedAt, 400U);
    EXPECT_EQ(dialog.m_nResult, -1);
    EXPECT_EQ(dialog.barAfterPoll, (std::vector<int>{30}));
}

TEST_F(ProgressProtocolTest, AWorkersLastReportIsSeenAfterItReturned) {
    ScriptedProgress dialog;
    // The value is stored before the worker returns, so at the poll both the 100 and the return
    // are there. The reported value has to win, or a finished job would be taken for a failed one.
    runJob(dialog, std::make_shared<Job>(), [](Job& job) { job.progress = 100; });
    dialog.m_pThread->waitIdle();
    QCoreApplication::sendPostedEvents(); // the worker's return reaches the dialog's thread
    dialog.runUntil(1900);
    EXPECT_EQ(dialog.completedAt, 400U);
    EXPECT_EQ(dialog.endedAt, 1900U);
    EXPECT_EQ(dialog.m_nResult, 0);
    EXPECT_EQ(dialog.m_pThread, nullptr) << "the worker is not held past the end";
}

TEST_F(ProgressProtocolTest, AJobThatCancelDroppedBeforeItStartedEndsTheDialogAtTheNextPoll) {
    ScriptedProgress dialog;
    // Cancel at once mostly finds the job still queued: the stop drops it, and nothing of it ever comes
    // back. A job that did start returns at once.
    runJob(dialog, std::make_shared<Job>(), [](Job&) {});
    // The press comes at time 0. If the dialog did not notice the dropped job, its progress word
    // would stay at 0 and only the time-out would end the dialog, at 15000 instead of 400.
    dialog.OnCancel();
    dialog.m_pThread->waitIdle();
    QCoreApplication::sendPostedEvents();
    dialog.runUntil(400);
    EXPECT_EQ(dialog.endedAt, 400U);
    EXPECT_EQ(count(dialog.log, "box"), 0);
}

TEST_F(ProgressProtocolTest, ADestroyedDialogAsksItsWorkerToStopAndLeavesItToTheRegistry) {
    auto job = std::make_shared<Job>();
    {
        // The inner scope destroys the dialog while the job is still looping. The job leaves its
        // loop only on the cancelled flag, so the destructor has to reach the callback with the
        // cancel kind before letting it go.
        ScriptedProgress dialog;
        runJob(dialog, job, [](Job& j) {
            while (!j.cancelled) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    EXPECT_TRUE(job->cancelled);
    platqt::waitForGivenUpWorkers();
    // The one reference left is the test's own: the dialog's callback went with the dialog and the
    // worker's copy with the worker.
    EXPECT_EQ(job.use_count(), 1) << "the worker's hold on the job ends with the worker";
}

TEST(TransferDirection, TheTwoAnimationFilesInAnyFolderAndCase) {
    // Only the last path component counts, after either kind of slash and in any letter case. A
    // trailing slash leaves that component empty, so the last path gives None although a folder in
    // it has the right name.
    const struct {
        const char* path;
        TransferDirection expected;
    } cases[] = {
        {"/opt/drovane/pc2drive.avi", TransferDirection::ToDrive},
        {"C:\\Program Files\\Drovane\\DRIVE2PC.AVI", TransferDirection::FromDrive},
        {"drive2pc.avi", TransferDirection::FromDrive},
        {"", TransferDirection::None},
        {"/opt/drovane/other.avi", TransferDirection::None},
        {"/opt/pc2drive.avi/", TransferDirection::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(transferDirectionOf(c.path), c.expected) << c.path;
    }
}

} // namespace
