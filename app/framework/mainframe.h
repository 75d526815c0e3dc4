// CMainFrame: the program's main window, a multi-document frame with the menu, the toolbar and a
// three-pane status bar. It carries out the program's top-level commands, keeps its placement in
// TevraINV.ini, and watches the drives of the connection file: each tick of the one-shot poll timer has
// the connection poller probe the next used row, and the status bar shows the row's state and blinks
// while its drive reports an alarm.
//
// The poller works on a thread of its own and touches no window and no timer: its result comes back
// queued, is applied here, and arms the timer again, so polls never pile up. Probes are allowed only while
// polling is on and the frame is not closing; a pause or a close waits for a probe in flight, and the
// close and the destruction wait for the poll in flight.
#pragma once

#include "connection/connectioncheck.h"
#include "connection/connectionpoll.h"
#include "connection/connectionpoller.h"
#include "platform/qt/mdiframe.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <QTimer>
#include <string>
#include <string_view>

class QLabel;
class QStatusBar;
class QToolBar;

namespace drovane {
class ParaInfoWindow;
}

class CMainFrame : public platqt::MdiFrame {
    Q_OBJECT

public:
    static constexpr int IDT_CONNECTION_POLL = 218;
    static constexpr int IDT_ALARM_BLINK = 219;
    static constexpr int kAlarmBlinkMs = 300;
    static constexpr int kGroupFlagCount = 30;
    static constexpr int kPaneCount = 3;
    static constexpr int kPaneWidth = 150;

    CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;
    ~CMainFrame() override;

    // Builds the frame from resource resourceId: title, icon, status bar, toolbar, menu, the timers, the
    // cell colours of [CellColor] and the information window. False when the menu or toolbar cannot be
    // built.
    bool LoadFrame(std::uint32_t resourceId);

    // Shows the frame in its saved placement (maximized asks for a maximized window) over the tiled
    // background.
    void RestoreWindowPlacement(bool maximized);

    // Services for other parts of the program.
    // True when the caller may use the link: asks first while a trial-run, monitor, parameter or .HIM
    // document is open, or while connection checking is on.
    [[nodiscard]] bool ConfirmDriveAccess();
    // Pause: no probe runs from its return until polling resumes; waits for a probe in flight. Returns
    // the new polling flag.
    bool PausePolling(bool pause);
    // Writes the connection text of the row polled last into pane 2.
    void UpdateConnectionStatus();
    // The information window, created when missing; nullptr when the program has none or it cannot be
    // created (which says so).
    drovane::ParaInfoWindow* GetParaInfoWnd();
    [[nodiscard]] bool IsTrialRunOpen() const;

    // The text of a status-bar pane (0 prompts, 1 alarm, 2 connection).
    void setPaneText(int pane, std::string_view text);
    [[nodiscard]] std::string paneText(int pane) const;

    bool OnCommand(unsigned id) override;
    // A tick of timer id (IDT_CONNECTION_POLL or IDT_ALARM_BLINK), as the timers deliver it.
    void OnTimer(int id);
    // True while a poll runs or waits to run on the poller's worker.
    [[nodiscard]] bool pollRunning() const { return poller_.busy(); }

    // Values handed to the next new parameter document.
    std::array<int, kGroupFlagCount> m_nGroupFlags{};
    int m_bAllGroups = 0;
    int m_nGroupCount = 0;
    char m_szTablePath[260] = {};

    COncConnectionCheckManager m_checkManager;
    int m_bPolling = 0;

    // Poll state, user-interface thread only, by connection row index.
    std::array<std::uint8_t, drovane::kConnectionRowCount> m_byStatus{};
    int m_nPollIndex = 0;
    std::array<std::uint8_t, drovane::kConnectionRowCount> m_bAlarmSeen{};
    std::array<std::uint8_t, drovane::kConnectionRowCount> m_bAlarm{};
    std::array<int, drovane::kConnectionRowCount> m_nEntryState{};
    std::array<int, drovane::kConnectionRowCount> m_bEntryValid{};
    std::int16_t m_nPollStation = 0;
    // Whether the connection file could be read at the last look: without it no row is shown.
    bool connectionFileRead_ = true;

signals:
    // A poll's result has been applied (tests wait for it).
    void pollApplied();

protected:
    void OnUpdateCommand(unsigned id, platqt::CommandUi& ui) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void startPoll();
    void applyPoll(const drovane::PollResult& result);
    void armPollTimer();
    // Allows probes while polling is on and the frame is not closing; a hold waits, with the wait cursor,
    // for a probe in flight.
    void allowProbes();
    // Waits, with the wait cursor, until the poll in flight has ended.
    void waitForPoll();
    void blinkAlarm();
    // The prompt about row's rising alarm: one open at a time over the frame, holding back no window; the
    // rows of further alarms wait in turn, and a row open or waiting is not added again.
    void promptAlarm(int row);
    void openNextAlarmPrompt();
    void readCellColors();
    bool createStatusBar();

    // Commands.
    void OnCommSettings();
    void OnConnectionList();
    void OnRewriteConnections(bool defaultFile);
    void OpenParameterDocument();
    void OnNewDocument(std::string_view ext);
    void OnNewTrace();
    void OnTrialRun();
    void OnConnectionCheck();
    void OnInfoWindow();
    void OnCustomPara();
    [[nodiscard]] bool templateFree(std::string_view ext) const;

    std::array<QLabel*, kPaneCount> panes_{};
    QToolBar* toolBar_ = nullptr;
    QTimer pollTimer_;
    QTimer blinkTimer_;
    bool closing_ = false;
    std::deque<int> alarmPromptRows_;
    int alarmPromptRow_ = -1; // the row of the alarm prompt open, -1 none
    drovane::ConnectionPoller poller_{this, m_checkManager};
    std::unique_ptr<drovane::ParaInfoWindow> m_pParaInfoWnd;
    std::unique_ptr<QWidget> m_pCustomPara;
};

// Puts string id into pane of the main window's status bar, with a beep of type unless it is 0x8000.
void ShowStatusMessage(std::uint32_t id, int pane, unsigned beep);
