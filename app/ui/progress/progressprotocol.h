// ProgressProtocol: what the progress dialog of long transfers does, without widgets. It starts the
// caller's job on a worker, polls the caller's progress callback on a timer, decides what the bar, the
// texts and the Cancel button show, which of its timers run, and when the dialog ends; the dialog
// (CUieProgressDlg) derives from it, binds the timers to real ones and shows. Tests drive it with a clock
// and timers of their own.
//
// The protocol between the dialog, its worker and its callback:
// - The worker runs m_pfnThreadProc, does the job and publishes its progress where m_pfnProgress can
//   read it; before it returns it makes the callback report the end: above 99 for success, negative for
//   failure. The caller hands its job to both callables by shared ownership (each captures a
//   std::shared_ptr to it), so the job lives as long as either still needs it; what the worker and the
//   callback share is atomic.
// - m_pfnProgress runs on the user-interface thread. Kind 0 (a poll every m_nPollPeriod ms) returns the
//   progress in percent: above 99 done, negative failed; in auto-tuning mode 999 means running and shows
//   as 0 %. Kind 1 (Cancel) asks the worker to stop; its value is ignored. Cancel also sets the job's
//   stop token, for a job that looks at it.
// - Cancel does not end a running job's dialog: the dialog keeps polling until the callback reports the
//   end, or until m_nTimeout ms have passed since the last Cancel. Then it gives the worker up: it asks it
//   to stop once more and leaves it to platqt::giveUpWorker(), which keeps the worker and its job until
//   the job returns; no thread is killed. Meanwhile the given-up job may keep the link to the drive busy
//   (platqt::givenUpWorkersRunning()).
// - A worker that has returned while the callback still reports it running has failed: the dialog ends
//   at that poll. The worker's return comes back to the dialog as the result of its job
//   (platqt::Worker::run); a poll notes it before it calls the callback, so the worker's last report is
//   always seen.
#pragma once

#include "platform/qt/worker.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <QObject>
#include <string>
#include <string_view>

namespace drovane {

// The dialog's timers.
inline constexpr int IDT_PROGRESS_POLL = 1001;
inline constexpr int IDT_PROGRESS_CLOSE = 1002;
inline constexpr int IDT_PROGRESS_TIMEOUT = 1004;

// The callback's kinds, and its value for a running auto-tuning.
inline constexpr int kProgressPoll = 0;
inline constexpr int kProgressCancel = 1;
inline constexpr int kAutoTuningRunning = 999;

// What the animation of a transfer shows: the data going to the drive or coming from it.
enum class TransferDirection { None, ToDrive, FromDrive };

// The animation that stands for the file of path: "pc2drive.avi" and "drive2pc.avi" (any folder, any
// case) are the two transfers; any other path, the empty one too, has none.
[[nodiscard]] TransferDirection transferDirectionOf(std::string_view path);

class ProgressProtocol {
public:
    enum State { kNotStarted = 0, kRunning = 1, kCompleted = 2, kEnded = 3 };

    using ThreadProc = platqt::Worker::Job;
    using ProgressProc = std::function<int(int kind)>;

    ProgressProtocol() = default;
    ProgressProtocol(const ProgressProtocol&) = delete;
    ProgressProtocol& operator=(const ProgressProtocol&) = delete;
    // With a worker still recorded: kind 1 asks it to stop, and it is given up; nothing waits.
    virtual ~ProgressProtocol();

    // Set by the caller before the dialog runs.
    std::string m_strTitle;            // window title, when not empty
    std::string m_strMessage;          // text of the message line, when not empty
    std::uint8_t m_bCancelEnabled = 1; // Cancel enabled at start
    int m_nIconId = 0;                 // icon shown without an animation; 0 none
    std::string m_strAviPath;          // the animation's file (transferDirectionOf); empty: the icon
    int m_nCloseDelay = 1500;          // ms from completion to the automatic close
    int m_nTimeout = 15000;            // ms a cancelled worker gets before it is given up
    int m_nPollPeriod = 400;           // ms between polls
    ThreadProc m_pfnThreadProc;        // the worker's job; none: no worker
    ProgressProc m_pfnProgress;        // required; without it the first poll ends the dialog as failed
    // The job travels inside these two callables: there is no untyped parameter beside them.
    int m_bSilent = 0;          // non-zero: no message when the worker is given up
    int m_bHideProgressBar = 0; // non-zero: the bar is hidden
    int m_bAutoTuning = 0;      // auto-tuning mode: status line, stop hook, 999
    // Outcome and state.
    int m_nResult = -1; // 0 once the callback has reported completion
    int m_nState = kNotStarted;
    std::unique_ptr<platqt::Worker> m_pThread; // the running worker; given up when the dialog ends
    int m_nLastPos = 0;                        // highest bar position since start or the last Cancel
    std::uint32_t m_dwStartTick = 0;           // tick count (ms) when polling started
    std::string m_strStatus;                   // auto-tuning status line

    // Auto-tuning mode: Cancel of a running job calls stop before it asks the callback (kind 1); the
    // status line shows statusText of the callback's every value.
    void setStopHook(std::function<void()> stop) { stopHook_ = std::move(stop); }
    void setStatusTextHook(std::function<std::string(int value)> statusText) {
        statusTextHook_ = std::move(statusText);
    }

    // m_pfnProgress of kind; in auto-tuning mode m_strStatus becomes the status text of its value.
    int QueryProgress(int kind);
    // Forgets the worker (given up), stops the timers, state 3, and ends the dialog.
    void EndTransfer();
    void SetMessage(std::string text) { m_strMessage = std::move(text); }
    // Shows m_strStatus in the status line.
    void ShowStatus();

    // Cancel, Escape and closing the window: a running job is asked to stop (the dialog stays); a
    // completed one's dialog ends at once.
    void OnCancel();
    // A tick of timer id.
    void OnTimer(int id);

    // The timers that run now, each with its period in ms.
    [[nodiscard]] const std::map<int, int>& runningTimers() const noexcept { return timers_; }

protected:
    // The start of the dialog: the worker started, the clock read, polling armed, state 1.
    void startTransfer();

    // What the window does for the protocol.
    [[nodiscard]] virtual std::uint32_t tickCount() = 0; // ms, wrapping
    virtual void bindTimer(int id, int periodMs) = 0;    // (re)starts a periodic timer
    virtual void unbindTimer(int id) = 0;
    virtual void showBar(int position) = 0; // 0..100
    virtual void showMessageText(const std::string& text) = 0;
    virtual void showStatusLine(const std::string& text) = 0;
    // Completion: Cancel enabled and labelled, the animation stopped.
    virtual void showCompleted(const std::string& cancelLabel) = 0;
    virtual void endModal() = 0;
    virtual void tellGivenUp() = 0; // the worker did not stop in time

private:
    void poll();
    void complete();
    void giveUp();
    void armTimer(int id, int periodMs);
    void stopTimer(int id);
    void releaseWorker();

    std::map<int, int> timers_;
    std::function<void()> stopHook_;
    std::function<std::string(int)> statusTextHook_;
    // The worker's return is applied here, on the dialog's thread, while the protocol lives.
    QObject workerEnd_;
    bool workerReturned_ = false;
};

} // namespace drovane
