// CDriveMonitorPropSheet: the drive monitor's property sheet, a child window of its view. Below the
// tabs it keeps a status text, a Close button and the connection combo box that chooses the drive, and
// it refreshes the active page once a second on the window's worker:
//
//   timer 100 -> (connection file changed? read it again) -> the page's read posted -> the read runs on
//   the worker -> the page shows it and its messages -> status text -> timer 100 armed again
//
// so ticks never pile up behind a slow drive, and a page's box is answered before the next refresh; the
// box holds back this window alone. While the
// data page is active no read is posted (that page reads on its own timer); a page that cannot read
// ends the cycle. The pages show only values of the drive shown as it answers: a change of drive, a
// failed read (before its box is asked) and a drive known absent clear them. The interface thread never waits
// for the link: the probe of the rows when the sheet opens and the busy check of a change of drive are jobs
// of the same worker, and the sheet's connection table stays on the interface thread (jobs get copies).
//
// When the sheet goes while a job still runs, the worker is handed to the worker registry: nothing
// waits, and the job's result goes nowhere. User-interface thread only.
#pragma once

#include "kestrom/connectedset.h"
#include "monitor/sheet/dminterfacepage.h"
#include "monitor/windowboxes.h"
#include "platform/qt/propertysheet.h"
#include "ui/controls/connectionlist.h"

#include <array>
#include <functional>
#include <memory>
#include <QTimer>
#include <stop_token>
#include <vector>

class QComboBox;
class QFont;
class QLabel;
class QPushButton;

namespace platqt {
class Worker;
} // namespace platqt

class CDriveMonitorPropSheet : public platqt::PropertySheet {
    Q_OBJECT

public:
    static constexpr int IDT_MONITOR_REFRESH = 100;
    static constexpr int kPageCount = 4; // I/O terminals, data, system, alarms
    static constexpr int kDataPage = 1;
    static constexpr int kStatusTextId = 12305;
    static constexpr int kCloseButtonId = 12303;
    static constexpr int kConnectionComboId = 32885;
    static constexpr int kConnectionLabelId = 32886;

    // Makes the page of slot index (0..3) with the sheet as its owner.
    using PageFactory =
        std::function<std::unique_ptr<CDMInterfacePropertyPage>(CDriveMonitorPropSheet&, int)>;
    // The program's pages: I/O terminals (12288), data (303), system (12289), alarms (12290).
    static std::unique_ptr<CDMInterfacePropertyPage> defaultPage(CDriveMonitorPropSheet& sheet, int index);

    explicit CDriveMonitorPropSheet(const PageFactory& pages = defaultPage);
    CDriveMonitorPropSheet(const CDriveMonitorPropSheet&) = delete;
    CDriveMonitorPropSheet& operator=(const CDriveMonitorPropSheet&) = delete;
    ~CDriveMonitorPropSheet() override;

    // Makes the sheet a child of view with its bottom row, lists the drives, probes the rows and starts
    // the first refresh; then one every period ms. False when the sheet cannot be made.
    bool Open(QWidget* view, int period);

    // Services for the pages.
    [[nodiscard]] int GetConnectionNo() const noexcept { return m_nConnectionNo; }
    // The row's station, and its state (0 not probed, 1 absent, 2 present); 0 for a row out of range.
    [[nodiscard]] int GetStationAddress(int row);
    [[nodiscard]] int GetConnectionState(int row);
    // The row becomes absent in the sheet's table; WriteConnectionFile writes the table to the connection
    // file of the connection target (0 on success).
    void ResetConnectionState(int row);
    int WriteConnectionFile();
    void SetPageActive(int flag) noexcept { m_bPageActive = flag; }
    [[nodiscard]] bool IsRefreshBusy() const noexcept { return m_bRefreshBusy != 0; }
    // Counts the changes of the drive shown (its row or station); a read posted under another count
    // belongs to a drive no longer shown, and is not shown.
    [[nodiscard]] unsigned shownDrive() const noexcept { return shownDrive_; }
    // Every page lets go of the values it shows: they are not the drive's as it is now.
    void clearPages();
    // The status text of a page's read result (drovane::MonitorReadResult), while a page is active.
    void showReadStatus(int result);
    // Asks the probe of the rows or the active page's read in progress to end; returns at once.
    void StopActivePage();
    // Calls done when no refresh runs: at once, or once the running refresh has been shown.
    void whenIdle(std::function<void()> done);
    // Asks questions about the drive of row in boxes of the sheet, one at a time; no page reads while
    // one is open or waiting, and the refresh goes on once they are answered.
    void askAboutDrive(int row, std::vector<drovane::DriveQuestion> questions);
    [[nodiscard]] drovane::WindowBoxes& boxes() noexcept { return boxes_; }
    // text below the first line that names the sheet and the drive of row, for a box about the drive.
    [[nodiscard]] std::string aboutDrive(int row, std::string_view text) {
        return boxes_.named(m_ConnSet, row, text);
    }

    // The window's worker, on which the pages make every transfer of their own; nullptr before Open.
    [[nodiscard]] platqt::Worker* linkWorker() const noexcept { return m_pWorker.get(); }
    [[nodiscard]] QLabel* statusText() const noexcept { return m_pStatusText; }
    [[nodiscard]] QComboBox* connectionCombo() const noexcept { return m_pConnCombo; }
    [[nodiscard]] CDMInterfacePropertyPage* page(int index) const;
    [[nodiscard]] bool refreshArmed() const noexcept { return m_nTimerID != 0; }

private:
    void layoutBottomRow();
    // Lists the usable rows of the connection file. previousRow -1: the first entry is chosen; else the
    // entry of that row, or none (row 0) when it is no longer listed.
    void FillConnectionCombo(int previousRow);
    // The connection file read again; readData's result.
    int rereadConnectionFile();
    // Probes rows quietly on the worker; the pages take a new kind of the drive shown.
    void probeRowsAgain(const std::vector<int>& rows);
    void OnConnectionSetFocus();
    void OnConnectionSelChange(int index);
    void takeRow(int index, int row);
    void setInverterTypes();
    void probeRows();
    void OnTimer();
    void startRefresh();
    // read null: a read of a drive no longer shown, which is not shown.
    void showRefresh(CDMInterfacePropertyPage* page, drovane::MonitorRead* read, int result);
    void refreshEnded();
    // Notes the drive the sheet now shows; when it is another drive, the pages let go of their values.
    void noteDriveShown();
    [[nodiscard]] drovane::MonitorTarget targetOf(int row);

    int m_nConnectionNo = 0;
    QLabel* m_pStatusText = nullptr; // a child of the sheet
    QPushButton* m_pCloseButton = nullptr;
    int m_nComboTop = 0;
    int m_nComboRight = 0;
    std::array<std::unique_ptr<CDMInterfacePropertyPage>, kPageCount> m_pPages;
    int m_nTimerID = 0;
    int m_nPeriod = 1000;
    std::unique_ptr<QFont> m_pStatusFont;
    std::unique_ptr<QFont> m_pSheetFont;
    int m_bRefreshBusy = 0;
    QComboBox* m_pConnCombo = nullptr; // a child of the sheet
    QLabel* m_pConnLabel = nullptr;
    int m_nComboSel = -1;
    bool fileUnreadable_ = false; // the connection file could not be read and lists no drive
    CConnectedSetData m_ConnSet;
    drovane::ConnectionRowsAsRead fileRows_{};
    std::unique_ptr<platqt::Worker> m_pWorker;
    int m_bPageActive = 1;

    QTimer refreshTimer_;
    std::stop_source readStop_; // of the probe or the read in progress
    std::vector<std::function<void()>> idleWaiters_;
    unsigned shownDrive_ = 0;
    int shownRow_ = 0;
    int shownStation_ = 0;
    drovane::WindowBoxes boxes_;
};
