// The main frame's connection polling, alarm blink and the services around them.
#include "connection/connectiontexts.h"
#include "framework/appglobals.h"
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "ids/stringids.h"
#include "messages/messages.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resources.h"
#include "platform/qt/waitcursor.h"
#include "settings/filenames.h"

#include <algorithm>

void CMainFrame::OnTimer(int id) {
    if (id == IDT_CONNECTION_POLL) {
        // While polling is off or the trial run is open, a tick only arms the timer again, so
        // polling resumes at a later tick without being started anew. Once closing_ is set,
        // neither branch runs.
        if (m_bPolling == 1 && !IsTrialRunOpen() && !closing_) {
            startPoll();
        } else if (!closing_) {
            armPollTimer();
        }
        UpdateConnectionStatus();
    } else if (id == IDT_ALARM_BLINK) {
        blinkAlarm();
    }
}

void CMainFrame::armPollTimer() {
    if (!closing_) {
        // The interval is read at every arming, so a changed interval takes effect from the next
        // start.
        pollTimer_.start(m_checkManager.GetInterval());
    }
}

void CMainFrame::startPoll() {
    // The timer stays stopped while a poll is out, so no tick can start a second one. applyPoll
    // arms it again when the result arrives.
    pollTimer_.stop();
    if (!poller_.pollFrom(g_nPollNextRow, [this](const drovane::PollResult& result) { applyPoll(result); })) {
        // No result comes: the next tick tries again.
        armPollTimer();
    }
}

void CMainFrame::allowProbes() {
    // The permission is derived afresh from both flags, so this has to run after m_bPolling has
    // been changed, as PausePolling does.
    const bool allowed = m_bPolling == 1 && !closing_;
    if (allowed) {
        poller_.allowProbes(true);
        return;
    }
    const platqt::WaitCursor wait;
    poller_.allowProbes(false);
}

void CMainFrame::waitForPoll() {
    if (poller_.busy()) {
        const platqt::WaitCursor wait;
        poller_.waitIdle();
    }
}

void CMainFrame::applyPoll(const drovane::PollResult& result) {
    const drovane::PollScan& scan = result.scan;
    connectionFileRead_ = scan.fileRead;
    // A row that was found but not probed changes nothing here: the flags, the states and
    // g_nPollNextRow stay, and the next poll starts from the same row.
    if (scan.fileRead && (scan.found < 0 || result.probed)) {
        // All flags are cleared before the probed row sets its own below, so after a file that was
        // read at most that one row is valid.
        m_bEntryValid.fill(0);
        for (int i = 0; i < drovane::kConnectionRowCount; ++i) {
            if (scan.unusable[static_cast<std::size_t>(i)]) {
                m_nEntryState[static_cast<std::size_t>(i)] = drovane::kEntryUnchecked;
            }
        }
        g_nPollNextRow = scan.nextRow;
    }
    if (scan.found >= 0 && result.probed) {
        const auto i = static_cast<std::size_t>(scan.found);
        m_nPollStation = static_cast<std::int16_t>(scan.station);
        m_nPollIndex = scan.found;
        m_bEntryValid[i] = 1;
        // Only probe result 0 replaces the status byte. After any other result the byte of the
        // last good probe stays, while the entry state is renewed either way.
        if (result.probeResult == 0) {
            m_byStatus[i] = result.status;
        }
        m_nEntryState[i] = drovane::entryStateOfProbe(result.probeResult, result.status);
    } else if (!scan.fileRead) {
        // With the file unread and no row probed, no row counts as valid, but the entry states and
        // the poll position are kept.
        m_bEntryValid.fill(0);
    }
    // Every outcome ends here, since startPoll left the timer stopped. The signal comes last, so
    // its receivers see the new state.
    armPollTimer();
    emit pollApplied();
}

void CMainFrame::UpdateConnectionStatus() {
    setPaneText(2, drovane::connectionPaneText(connectionFileRead_, m_nPollIndex,
                                               m_nEntryState[static_cast<std::size_t>(m_nPollIndex)]));
}

void CMainFrame::blinkAlarm() {
    const auto i = static_cast<std::size_t>(m_nPollIndex);
    const int state = m_nEntryState[i];
    // The status byte is looked at only in these two states. In any other, both alarm flags keep
    // their values, so a drive that falls silent during an alarm is not prompted for again when it
    // answers.
    if (state == drovane::kEntryAnswered || state == drovane::kEntryBusy) {
        m_bAlarm[i] = (m_byStatus[i] & drovane::kStatusAlarmBit) != 0 ? 1 : 0;
        if (m_bEntryValid[i] != 0 && m_bAlarmSeen[i] == 0 && m_bAlarm[i] != 0) {
            m_bAlarmSeen[i] = 1;
            promptAlarm(m_nPollIndex);
        }
        // Seen follows the alarm bit, so a prompt needs the bit to rise. With bits 0, 1, 1, 0, 1
        // on successive ticks for a valid row, promptAlarm is called at the second and the fifth.
        m_bAlarmSeen[i] = m_bAlarm[i];
    }
    int paneState = 0;
    std::string text;
    if (m_bEntryValid[i] != 0 && m_bAlarm[i] != 0) {
        // The pane state is 0 without an alarm, 1 with the text shown and 2 with it blank. A
        // lasting alarm alternates between 1 and 2, one step per tick.
        g_bAlarmBlink = g_bAlarmBlink == 0 ? 1 : 0;
        paneState = g_bAlarmBlink != 0 ? 1 : 2;
        if (paneState == 1) {
            text = drovane::rowText(drovane::kIdsAlarmRow, m_nPollIndex);
        }
    }
    // The pane is written only when its state changes. The first tick after an alarm moves to 0
    // and clears the text once.
    if (paneState != g_nAlarmPaneState) {
        setPaneText(1, text);
        g_nAlarmPaneState = paneState;
    }
}

void CMainFrame::promptAlarm(int row) {
    // A drive already asked about, or waiting to be, gets no second prompt.
    if (row == alarmPromptRow_ ||
        std::find(alarmPromptRows_.begin(), alarmPromptRows_.end(), row) != alarmPromptRows_.end()) {
        return;
    }
    // The row is queued even when no prompt is open, because openNextAlarmPrompt takes its row
    // from the front of the queue. If rows 2 and 5 raise alarms in turn, 2 is asked about at once
    // and 5 after its answer.
    alarmPromptRows_.push_back(row);
    if (alarmPromptRow_ < 0) {
        openNextAlarmPrompt();
    }
}

void CMainFrame::openNextAlarmPrompt() {
    if (alarmPromptRows_.empty()) {
        // A negative row means that no prompt is open, which lets the next promptAlarm open one
        // directly.
        alarmPromptRow_ = -1;
        return;
    }
    const int row = alarmPromptRows_.front();
    alarmPromptRows_.pop_front();
    alarmPromptRow_ = row;
    // Asked while the frame goes on polling and every window stays usable: the trial run may have to
    // stop another drive meanwhile. Whether a monitor is open is looked at when the prompt opens.
    if (!templateFree(drovane::docext::kMonitor)) {
        // The answer to this notice does not matter, but its callback must still move the queue
        // on, or the rows behind it would wait for good.
        drovane::openUnblockingMessage(this, drovane::rowText(drovane::kIdsAlarmMonitorOpen, row),
                                       platqt::MB_OK | platqt::MB_ICONEXCLAMATION,
                                       [this](int) { openNextAlarmPrompt(); });
        return;
    }
    // A monitor the user opened while the prompt stood is the one Yes asks for.
    const auto answered = [this](int answer) {
        if (answer == platqt::IDYES && templateFree(drovane::docext::kMonitor)) {
            OnNewDocument(drovane::docext::kMonitor);
        }
        // This runs for every answer, and after the monitor document has been asked for, so the
        // check for the next row comes after that request.
        openNextAlarmPrompt();
    };
    drovane::openUnblockingMessage(this, drovane::rowText(drovane::kIdsAlarmOpenMonitor, row),
                                   platqt::MB_YESNO | platqt::MB_ICONEXCLAMATION, answered);
}

bool CMainFrame::PausePolling(bool pause) {
    m_bPolling = pause ? 0 : 1;
    allowProbes();
    // The result is the new polling state, not success: PausePolling(true) returns false.
    return m_bPolling != 0;
}

bool CMainFrame::ConfirmDriveAccess() {
    bool ask = m_checkManager.IsEnabled();
    for (const std::string_view ext : {drovane::docext::kTrialRun, drovane::docext::kMonitor,
                                       drovane::docext::kParameter, drovane::docext::kHim}) {
        const platqt::DocTemplate* t = theApp.FindTemplateByExt(ext);
        // A template that is not registered counts as having no open document.
        ask = ask || (t != nullptr && t->hasOpenDocument());
    }
    if (!ask) {
        return true;
    }
    return platqt::frameworkMessageBox(platqt::loadString(drovane::kIdsDriveAccessQuestion),
                                       platqt::MB_YESNO | platqt::MB_ICONEXCLAMATION) == platqt::IDYES;
}
