// The main frame's connection polling, alarm blink and the services around them.
#include "framework/appglobals.h"
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "ids/stringids.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resources.h"
#include "platform/qt/waitcursor.h"
#include "platform/text.h"
#include "platform/textfill.h"

#include <system_error>

namespace {

std::string rowText(std::uint32_t id, int index) {
    return plat::fillPlaceholders(platqt::loadString(id), "%d", {plat::formatInt(index + 1)});
}

} // namespace

void CMainFrame::OnTimer(int id) {
    if (id == IDT_CONNECTION_POLL) {
        if (m_bPolling.load() == 1 && !IsTrialRunOpen() && !closing_) {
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
        pollTimer_.start(m_checkManager.GetInterval());
    }
}

void CMainFrame::startPoll() {
    pollTimer_.stop();
    joinPollWorker();
    try {
        pollWorker_ = std::thread([this, startRow = g_nPollNextRow] { PollNextConnection(startRow); });
    } catch (const std::system_error&) {
        // The next tick tries again.
        armPollTimer();
    }
}

void CMainFrame::joinPollWorker() {
    if (pollWorker_.joinable()) {
        platqt::WaitCursor wait;
        pollWorker_.join();
    }
}

void CMainFrame::PollNextConnection(int startRow) {
    PollResult result;
    result.scan = drovane::ScanConnectionFile(startRow);
    if (result.scan.found >= 0) {
        const std::lock_guard lock(m_cs);
        // A pause or a close that came after the worker started keeps it from probing.
        if (m_bPolling.load() == 1 && !closing_) {
            result.probed = true;
            result.probeResult = m_checkManager.Check(result.scan.station, &result.status);
        }
    }
    QMetaObject::invokeMethod(
        this, [this, result] { applyPoll(result); }, Qt::QueuedConnection);
}

void CMainFrame::applyPoll(const PollResult& result) {
    const drovane::PollScan& scan = result.scan;
    if (scan.fileRead && (scan.found < 0 || result.probed)) {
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
        if (result.probeResult == 0) {
            m_byStatus[i] = result.status;
        }
        m_nEntryState[i] = drovane::EntryStateOfProbe(result.probeResult, result.status);
    } else if (!scan.fileRead) {
        m_bEntryValid.fill(0);
    }
    armPollTimer();
    emit pollApplied();
}

void CMainFrame::UpdateConnectionStatus() {
    const int state = m_nEntryState[static_cast<std::size_t>(m_nPollIndex)];
    const std::uint32_t stateId = state >= drovane::kEntryUnchecked && state <= drovane::kEntryBusy
                                      ? drovane::kIdsEntryState + static_cast<std::uint32_t>(state)
                                      : drovane::kIdsEntryStateOther;
    SetPaneText(2, rowText(drovane::kIdsConnectionRow, m_nPollIndex) + platqt::loadString(stateId));
}

void CMainFrame::blinkAlarm() {
    const auto i = static_cast<std::size_t>(m_nPollIndex);
    const int state = m_nEntryState[i];
    if (state == drovane::kEntryAnswered || state == drovane::kEntryBusy) {
        m_bAlarm[i] = (m_byStatus[i] & drovane::kStatusAlarmBit) != 0 ? 1 : 0;
        if (m_bEntryValid[i] != 0 && m_bAlarmSeen[i] == 0 && m_bAlarm[i] != 0) {
            m_bAlarmSeen[i] = 1;
            const platqt::DocTemplate* monitor = theApp.FindTemplateByExt(".MN2");
            if (monitor != nullptr && monitor->hasOpenDocument()) {
                platqt::frameworkMessageBox(rowText(drovane::kIdsAlarmMonitorOpen, m_nPollIndex),
                                            platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
            } else if (platqt::frameworkMessageBox(rowText(drovane::kIdsAlarmOpenMonitor, m_nPollIndex),
                                                   platqt::MB_YESNO | platqt::MB_ICONEXCLAMATION) ==
                       platqt::IDYES) {
                OnNewDocument(".MN2");
            }
        }
        m_bAlarmSeen[i] = m_bAlarm[i];
    }
    int paneState = 0;
    std::string text;
    if (m_bEntryValid[i] != 0 && m_bAlarm[i] != 0) {
        g_bAlarmBlink = g_bAlarmBlink == 0 ? 1 : 0;
        paneState = g_bAlarmBlink != 0 ? 1 : 2;
        if (paneState == 1) {
            text = rowText(drovane::kIdsAlarmRow, m_nPollIndex);
        }
    }
    if (paneState != g_nAlarmPaneState) {
        SetPaneText(1, text);
        g_nAlarmPaneState = paneState;
    }
}

void CMainFrame::waitForProbe() {
    platqt::WaitCursor wait;
    const std::lock_guard lock(m_cs);
}

bool CMainFrame::PausePolling(bool pause) {
    if (pause) {
        m_bPolling = 0;
        waitForProbe();
    } else {
        m_bPolling = 1;
    }
    return m_bPolling.load() != 0;
}

bool CMainFrame::ConfirmDriveAccess() {
    bool ask = m_checkManager.IsEnabled();
    for (const std::string_view ext : {".TRI", ".MN2", ".FPC", ".HIM"}) {
        const platqt::DocTemplate* t = theApp.FindTemplateByExt(ext);
        ask = ask || (t != nullptr && t->hasOpenDocument());
    }
    if (!ask) {
        return true;
    }
    return platqt::frameworkMessageBox(platqt::loadString(drovane::kIdsDriveAccessQuestion),
                                       platqt::MB_YESNO | platqt::MB_ICONEXCLAMATION) == platqt::IDYES;
}
