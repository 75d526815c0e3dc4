/*
 * Takes a transfer through its states: startTransfer launches the job and the poll timer, and poll
 * turns the callback's values into bar and text updates. A run ends by completion and the close
 * timer, by a failed poll, or by giveUp when a cancelled job takes too long. These ways all lead
 * to EndTransfer, which releases the worker and stops the timers. OnTimer checks the state along
 * with the timer, so a late tick does nothing.
 */
#include "ui/progress/progressprotocol.h"

#include "ids/stringids.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/workerregistry.h"
#include "platform/text.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr int kBarMaximum = 100;

// Accepts both separators, so "a/b\c.avi" gives "c.avi"; a path without one is returned whole. The
// result points into the caller's text.
std::string_view fileNameOf(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

TransferDirection transferDirectionOf(std::string_view path) {
    const std::string_view name = fileNameOf(path);
    if (plat::iequals(name, "pc2drive.avi")) {
        return TransferDirection::ToDrive;
    }
    if (plat::iequals(name, "drive2pc.avi")) {
        return TransferDirection::FromDrive;
    }
    return TransferDirection::None;
}

// Does not use EndTransfer: the derived window is already destroyed here, and its virtual
// functions can no longer be called.
ProgressProtocol::~ProgressProtocol() {
    if (m_pThread) {
        QueryProgress(kProgressCancel);
        releaseWorker();
    }
}

int ProgressProtocol::QueryProgress(int kind) {
    // A missing callback counts as -1, which poll treats as failure. The status hook gets the raw
    // value, 999 included.
    const int value = m_pfnProgress ? m_pfnProgress(kind) : -1;
    if (m_bAutoTuning != 0 && statusTextHook_) {
        m_strStatus = statusTextHook_(value);
    }
    return value;
}

void ProgressProtocol::EndTransfer() {
    releaseWorker();
    for (const int id : {IDT_PROGRESS_POLL, IDT_PROGRESS_CLOSE, IDT_PROGRESS_TIMEOUT}) {
        stopTimer(id);
    }
    // Set before endModal, so that an OnCancel arriving while the window closes finds nothing to
    // do.
    m_nState = kEnded;
    endModal();
}

void ProgressProtocol::ShowStatus() {
    showStatusLine(m_strStatus);
}

void ProgressProtocol::OnCancel() {
    switch (m_nState) {
    case kRunning:
        if (m_bAutoTuning != 0 && stopHook_) {
            stopHook_();
        }
        showMessageText(platqt::loadString(kIdsProgressCancelling));
        // Lets the bar move back: after 60, a callback that now reports 20 would otherwise be
        // ignored.
        m_nLastPos = 0;
        armTimer(IDT_PROGRESS_TIMEOUT, m_nTimeout);
        if (m_pThread) {
            m_pThread->requestStop();
            // The stop drops a job that has not started yet, and a dropped job applies nothing: with
            // nothing left on the worker, the job counts as returned.
            workerReturned_ = workerReturned_ || !m_pThread->busy();
        }
        QueryProgress(kProgressCancel);
        break;
    case kCompleted:
        EndTransfer();
        break;
    default:
        break;
    }
}

void ProgressProtocol::OnTimer(int id) {
    if (id == IDT_PROGRESS_POLL && m_nState == kRunning) {
        poll();
    } else if (id == IDT_PROGRESS_CLOSE && m_nState == kCompleted) {
        OnCancel();
    } else if (id == IDT_PROGRESS_TIMEOUT && m_nState == kRunning) {
        giveUp();
    }
}

void ProgressProtocol::startTransfer() {
    m_nLastPos = 0;
    workerReturned_ = false;
    // Without a job workerReturned_ stays false, so only the callback's values or the time-out
    // after a Cancel end the dialog.
    if (m_pfnThreadProc) {
        m_pThread = std::make_unique<platqt::Worker>(&workerEnd_);
        // A worker whose thread cannot start has returned at once: the first poll ends the dialog.
        workerReturned_ = !m_pThread->run(m_pfnThreadProc, [this] { workerReturned_ = true; });
    }
    m_dwStartTick = tickCount();
    armTimer(IDT_PROGRESS_POLL, m_nPollPeriod);
    m_nState = kRunning;
}

void ProgressProtocol::poll() {
    // Read before the callback: whatever the worker reported before it returned is seen by this poll.
    const bool workerReturned = workerReturned_;
    int value = QueryProgress(kProgressPoll);
    if (m_bAutoTuning != 0) {
        showStatusLine(m_strStatus);
        // Must come before the test for completion below, where 999 would pass as done.
        if (value == kAutoTuningRunning) {
            value = 0;
        }
    }
    // The bar does not fall back between Cancels: after 40, a 35 is skipped. A 120 is drawn as
    // 100, and a negative value leaves the bar alone.
    if (value >= 0 && value >= m_nLastPos) {
        showBar(std::min(value, kBarMaximum));
        m_nLastPos = value;
    }
    // Tested first, so a job that reported success and has returned completes instead of ending as
    // failed.
    if (value > 99) {
        complete();
    } else if (value < 0 || workerReturned) {
        EndTransfer();
    }
}

// The worker stays recorded until the close timer or a click on Cancel leads to EndTransfer. The
// time-out is stopped too, because an earlier Cancel may have armed it.
void ProgressProtocol::complete() {
    m_nState = kCompleted;
    m_nResult = 0;
    stopTimer(IDT_PROGRESS_POLL);
    stopTimer(IDT_PROGRESS_TIMEOUT);
    armTimer(IDT_PROGRESS_CLOSE, m_nCloseDelay);
    showCompleted(platqt::loadString(kIdsProgressClose));
    showMessageText(platqt::loadString(kIdsProgressDone));
}

void ProgressProtocol::giveUp() {
    QueryProgress(kProgressCancel);
    EndTransfer();
    if (m_bSilent == 0) {
        tellGivenUp();
    }
}

void ProgressProtocol::armTimer(int id, int periodMs) {
    timers_[id] = periodMs;
    bindTimer(id, periodMs);
}

void ProgressProtocol::stopTimer(int id) {
    // Only a recorded timer is unbound, so EndTransfer can name all three whichever of them run.
    if (timers_.erase(id) != 0) {
        unbindTimer(id);
    }
}

void ProgressProtocol::releaseWorker() {
    platqt::giveUpWorker(std::move(m_pThread));
}

} // namespace drovane
