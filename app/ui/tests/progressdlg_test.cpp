// The progress dialog with real timers and a real worker: a job run to its end, a job that ignores Cancel
// given up while its data outlives the dialog, and what the dialog shows for its members.
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/workerregistry.h"
#include "testsupport/languagescope.h"
#include "testsupport/messageboxanswerer.h"
#include "ui/progress/progressdlg.h"
#include "ui/progress/transferanimation.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <thread>

namespace {

using namespace drovane;
using namespace std::chrono_literals;

// A transfer's job as the callers keep it: shared by the worker and the callback, its words atomic.
struct Job {
    // The worker writes this word and the dialog's callback reads it on another thread, so it has
    // to be atomic.
    std::atomic<int> done = 0; // percent; -1 failed
    std::atomic<bool> cancelled = false;
    std::atomic<bool> release = false; // lets a job that ignores Cancel end
};

// The dialog's worker and callback over job; work runs on the worker.
void useJob(CUieProgressDlg& dialog, const std::shared_ptr<Job>& job, std::function<void(Job&)> work) {
    // The lambda holds its own shared_ptr, so the job's data lives as long as the worker's
    // function does, even when the dialog is gone. The stop token is ignored: only the job's own
    // words can end the work.
    dialog.m_pfnThreadProc = [job, work = std::move(work)](std::stop_token) { work(*job); };
    // One callback serves two requests. The cancel kind only sets the flag and returns 0 at once,
    // without waiting for the job; another kind reads the latest progress.
    dialog.m_pfnProgress = [job](int kind) {
        if (kind == kProgressCancel) {
            job->cancelled = true;
            return 0;
        }
        return job->done.load();
    };
}

// Timers and events queued for this thread run only while it processes events, so a plain sleep
// would not do. The 10 s limit turns a hang into a return without an error, so callers have to
// check the condition again afterwards.
void pumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(1ms);
    }
}

class ProgressDlg : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so the language and the message
    // box answerer are still there while left-over workers finish. It also keeps a worker from
    // running on into the next test.
    void TearDown() override { platqt::waitForGivenUpWorkers(); }

    testsupport::LanguageScope language{"ENG"};
    testsupport::MessageBoxAnswerer boxes;
};

TEST_F(ProgressDlg, RunsAJobToItsEndAndClosesItself) {
    auto job = std::make_shared<Job>();
    CUieProgressDlg dialog;
    // Short periods keep the test quick. They have to be set before exec(), which blocks until the
    // dialog ends.
    dialog.m_nPollPeriod = 20;
    dialog.m_nCloseDelay = 30;
    useJob(dialog, job, [](Job& j) {
        for (int percent = 10; percent <= 100; percent += 10) {
            j.done = percent;
            std::this_thread::sleep_for(2ms);
        }
    });
    // exec() returns IDCANCEL even for a job that succeeded, so the outcome has to be read from
    // m_nResult, which is 0 here.
    EXPECT_EQ(dialog.exec(), platqt::IDCANCEL);
    EXPECT_EQ(dialog.m_nResult, 0);
    EXPECT_EQ(dialog.m_nState, ProgressProtocol::kEnded);
    EXPECT_EQ(platqt::findControl<QProgressBar>(&dialog, kIdcProgressBar)->value(), 100);
    EXPECT_EQ(platqt::findControl<QLabel>(&dialog, kIdcProgressMessage)->text().toStdString(),
              platqt::loadString(kIdsProgressDone));
    EXPECT_EQ(platqt::findControl<QPushButton>(&dialog, kIdcCancel)->text().toStdString(),
              platqt::loadString(kIdsProgressClose));
    EXPECT_EQ(boxes.count(), 0U);
}

TEST_F(ProgressDlg, AJobThatIgnoresCancelIsGivenUpAndOutlivesTheDialog) {
    auto job = std::make_shared<Job>();
    // A weak_ptr watches the job without keeping it alive, so the checks below see only the holds
    // of the dialog and the worker.
    const std::weak_ptr<Job> held = job;
    {
        CUieProgressDlg dialog;
        dialog.m_nPollPeriod = 20;
        // The time-out starts with the click at about 30 ms, so the dialog gives up at about 90
        // ms.
        dialog.m_nTimeout = 60;
        useJob(dialog, job, [](Job& j) {
            j.done = 30;
            // The loop looks at release and not at cancelled, so the job is still running when the
            // time-out falls due.
            while (!j.release) {
                std::this_thread::sleep_for(1ms);
            }
        });
        auto* cancel = platqt::findControl<QPushButton>(&dialog, kIdcCancel);
        // The click has to be scheduled before exec(), which does not return until the dialog
        // closes; it fires inside the dialog's own event loop.
        QTimer::singleShot(30ms, cancel, &QPushButton::click);
        dialog.exec();
        EXPECT_EQ(dialog.m_nResult, -1);
        EXPECT_EQ(dialog.m_pThread, nullptr);
        EXPECT_TRUE(job->cancelled);
        ASSERT_EQ(boxes.count(), 1U);
        EXPECT_EQ(boxes.last().text, platqt::loadString(kIdsProgressGivenUp));
        // The mask leaves the icon bits only, so the box's buttons do not matter to the check.
        EXPECT_EQ(boxes.last().style & platqt::MB_ICONMASK, platqt::MB_ICONERROR);
    }
    // The reference stays valid after the reset because the worker's lambda still holds the job.
    // The assertion on held comes first, so the test stops before touching running if that hold is
    // gone.
    Job& running = *job;
    job.reset();
    ASSERT_FALSE(held.expired()) << "the worker still holds the job";
    EXPECT_TRUE(platqt::givenUpWorkersRunning()) << "a new transfer on the link waits for it";

    // This is the last use of running: once the job returns, the worker's hold ends and the
    // reference dangles.
    running.release = true;
    pumpUntil([] { return platqt::givenUpWorkerCount() == 0; });
    EXPECT_EQ(platqt::givenUpWorkerCount(), 0U) << "joined once its job returned";
    EXPECT_TRUE(held.expired());
}

TEST_F(ProgressDlg, EscapeAndClosingActAsCancel) {
    auto job = std::make_shared<Job>();
    CUieProgressDlg dialog;
    useJob(dialog, job, [](Job& j) {
        while (!j.cancelled) {
            std::this_thread::sleep_for(1ms);
        }
        // A negative value ends the job. With -31 after a cancel the dialog closes without a
        // message box, as the count below shows.
        j.done = -31;
    });
    // OnInitDialog() and show() stand in for exec(), which would block; the test can then look at
    // the dialog between the cancel and the job's end.
    dialog.OnInitDialog();
    dialog.show();
    // QDialog routes the Escape key to reject(), so calling it directly takes the same path
    // without sending a key event.
    dialog.reject();
    EXPECT_TRUE(job->cancelled);
    EXPECT_TRUE(dialog.isVisible()) << "a running job's dialog stays until the job ends";
    EXPECT_EQ(platqt::findControl<QLabel>(&dialog, kIdcProgressMessage)->text().toStdString(),
              platqt::loadString(kIdsProgressCancelling));
    EXPECT_EQ(dialog.runningTimers().count(IDT_PROGRESS_TIMEOUT), 1U);
    pumpUntil([&dialog] { return dialog.m_nState == ProgressProtocol::kEnded; });
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(boxes.count(), 0U);
}

TEST_F(ProgressDlg, ShowsTheIconOrTheDrawnAnimationAndTheOptionalControls) {
    // The animation shows only for the two known file names. An empty path and an unknown name
    // such as progress.avi both fall back to the icon with direction None.
    const struct {
        const char* path;
        int autoTuning;
        int hideBar;
        bool animation;
        TransferDirection direction;
    } cases[] = {
        {"", 0, 0, false, TransferDirection::None},
        {"/opt/drovane/drive2pc.avi", 1, 1, true, TransferDirection::FromDrive},
        {"/opt/drovane/pc2drive.avi", 0, 0, true, TransferDirection::ToDrive},
        {"/opt/drovane/progress.avi", 0, 0, false, TransferDirection::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CUieProgressDlg dialog;
        dialog.m_strAviPath = c.path;
        dialog.m_bAutoTuning = c.autoTuning;
        dialog.m_bHideProgressBar = c.hideBar;
        dialog.m_bCancelEnabled = 0;
        dialog.m_strTitle = "Reading";
        // The members have to be filled in before OnInitDialog(), which sets up the controls from
        // them and leaves the protocol running.
        dialog.m_pfnProgress = [](int) { return 0; };
        dialog.OnInitDialog();
        auto* icon = platqt::findControl<QLabel>(&dialog, kIdcProgressIcon);
        auto* animation = platqt::findControl<TransferAnimation>(&dialog, kIdcProgressAnimation);
        // The dialog is not shown here, so isVisible() would be false for its children.
        // isVisibleTo() tells whether a control would appear once the dialog does.
        EXPECT_EQ(icon->isVisibleTo(&dialog), !c.animation);
        EXPECT_TRUE(icon->pixmap().isNull()) << "icon 0: the icon control stays empty";
        EXPECT_EQ(animation->isVisibleTo(&dialog), c.animation);
        EXPECT_EQ(animation->playing(), c.animation);
        EXPECT_EQ(animation->direction(), c.direction);
        EXPECT_EQ(platqt::findControl<QLabel>(&dialog, kIdcProgressStatus)->isVisibleTo(&dialog),
                  c.autoTuning != 0);
        EXPECT_EQ(platqt::findControl<QProgressBar>(&dialog, kIdcProgressBar)->isVisibleTo(&dialog),
                  c.hideBar == 0);
        EXPECT_FALSE(platqt::findControl<QPushButton>(&dialog, kIdcCancel)->isEnabled());
        EXPECT_EQ(dialog.windowTitle(), "Reading");
        EXPECT_EQ(dialog.m_nState, ProgressProtocol::kRunning);
    }
}

} // namespace
