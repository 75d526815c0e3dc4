// CMultiMonitorDlg: the multi-drive monitor's window: one grid column per connection row (1..32), one
// grid row per shown item, refreshed once a second:
//
//   timer 100 -> (connection file changed? read it again) -> the pass posted to the window's worker ->
//   the pass reads every present drive -> the texts go into the grid, failures are asked about in row
//   order, a new item selection is applied -> (the boxes answered) -> timer 100 armed again
//
// The pass touches no widget and shows no box; the window never waits for the link, and its boxes hold
// back only this window. A column whose drive is not connected is greyed, and keeps no text of a drive
// its row no longer names. When the window
// goes while a pass runs, its worker is handed to the worker registry.
#pragma once

#include "kestrom/connectedset.h"
#include "monitor/multi/multimonitoritems.h"
#include "monitor/multi/multimonitorpass.h"
#include "monitor/windowboxes.h"
#include "ui/controls/connectionlist.h"

#include <array>
#include <functional>
#include <memory>
#include <QTimer>
#include <QWidget>
#include <stop_token>
#include <vector>

class CMultiMonitorSelectDlg;
class QPushButton;

namespace platqt {
class Worker;
} // namespace platqt

namespace platqt {
class Grid;
} // namespace platqt

class CMultiMonitorDlg : public QWidget {
    Q_OBJECT

public:
    static constexpr int IDT_MONITOR_REFRESH = 100;
    static constexpr int kTemplateId = 12100;
    static constexpr int kGridId = 11029;
    static constexpr int kSelectButtonId = 2415;
    static constexpr int kCloseButtonId = 11035;
    static constexpr int kStationColumns = 32;

    explicit CMultiMonitorDlg(int period = 1000);
    ~CMultiMonitorDlg() override;

    // Makes the window a child of parent, reads the connection file, probes its rows on the worker and
    // then makes the first pass; then one every period ms. Returns 0.
    int Start(QWidget* parent);

    // The item table and the row titles from the settings.
    void LoadItems();
    [[nodiscard]] int IsBusy() const noexcept { return m_bBusy; }
    // Asks the pass in progress to end at its next exchange; returns 0.
    int StopRead();
    // Calls done when no pass runs: at once, or once the running pass has been shown.
    void whenIdle(std::function<void()> done);
    // Opens the selection dialog; OK rebuilds the rows after the next pass.
    void OnSelectItems();

    [[nodiscard]] platqt::Grid* grid() const noexcept { return m_pGrid; }
    [[nodiscard]] CMultiMonitorSelectDlg* selectDialog() const noexcept { return m_pSelect; }
    [[nodiscard]] int rowCount() const noexcept { return m_nRowCount; }
    [[nodiscard]] int passes() const noexcept { return m_nPasses; }
    [[nodiscard]] bool timerArmed() const noexcept { return m_nTimerID != 0; }

private:
    void OnInitDialog();
    void probeRows();
    void OnTimer();
    void RefreshGrid();
    void applyPass(drovane::MultiMonitorPassResult pass);
    void applyColumn(const drovane::StationColumn& column);
    void reportFailure(const drovane::StationColumn& column);
    void passEnded();

    platqt::Grid* m_pGrid = nullptr;
    QPushButton* m_pSelectButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    CConnectedSetData m_ConnSet;
    drovane::ConnectionRowsAsRead fileRows_{};
    CMultiMonitorSelectDlg* m_pSelect = nullptr; // a child while open
    int m_nModelKind = 3;
    int m_nRowCount = 1;
    std::vector<drovane::MultiMonitorItem> m_Items;
    int m_nTimerID = 0;
    int m_nPeriod;
    int m_bBusy = 0;
    int m_bRebuild = 0;
    int m_nPasses = 0;
    bool m_bColumnsSized = false;
    // Per column (index = connection row): the station whose texts its cells hold.
    std::array<int, kStationColumns + 1> m_nValuesOf{};
    // One gate for the window's reads, whichever pass makes them.
    std::shared_ptr<CGetInverterData> gate_ = std::make_shared<CGetInverterData>();
    std::unique_ptr<platqt::Worker> m_pWorker;
    QTimer refreshTimer_;
    std::stop_source passStop_;
    std::vector<std::function<void()>> idleWaiters_;
    drovane::WindowBoxes boxes_;
};
