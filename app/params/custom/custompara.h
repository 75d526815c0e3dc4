// CCustomPara: the custom-parameter tool, a modeless window that reads and writes raw function-code words
// of one drive by address, in 20 rows kept in the settings file. Read, Write and the mock alarm run on
// the interface thread; automatic reading is one job of the window's worker per tick of the
// one-shot timer 1, which a successful read arms again. The frame creates it once; OK and the close box
// hide it. A failed automatic read opens its box over the tool alone, so that other windows go on.
//
// Threads: user-interface thread; the read job works on a copy of the enabled rows' addresses.
#pragma once

#include "drive/getinverterdata.h"
#include "kestrom/connectedset.h"
#include "params/custom/customparamodel.h"

#include <array>
#include <memory>
#include <QDialog>
#include <QTimer>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace platqt {
class Worker;
} // namespace platqt

class CCustomPara : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDT_AUTO_READ = 1;

    explicit CCustomPara(QWidget* parent = nullptr);
    CCustomPara(const CCustomPara&) = delete;
    CCustomPara& operator=(const CCustomPara&) = delete;
    ~CCustomPara() override;

    [[nodiscard]] const drovane::CustomParaRows& rows() const noexcept { return m_Rows; }
    [[nodiscard]] int period() const noexcept { return m_nPeriod; }
    [[nodiscard]] bool autoReading() const noexcept { return m_bAutoRead; }
    [[nodiscard]] bool readBusy() const noexcept { return readBusy_; }
    [[nodiscard]] int station() { return m_ConnSet.getConnectionKNo(); }

    void OnRowEnable(int row);
    void OnRowWriteFlag(int row);
    void OnAddressKillFocus(int row);
    void OnValueChange(int row);
    void OnCommentChange(int row);
    void OnPeriodChange();
    void OnRead();
    void OnWrite();
    void OnMockAlarm();
    void OnAutoRead();
    void OnHexMode();
    void OnSelectAll();
    void OnSelchangeConnection(int index);
    void OnSetfocusConnection();
    void OnTimer();
    void OnOK();
    void OnClose();

    // Shows the result text of kind (1 read, 2 write, 3 mock alarm).
    void ShowResultMessage(bool failed, int kind);

    // Enter and Escape end the tool as OK and the close box do.
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowControls {
        QCheckBox* enable = nullptr;
        QLineEdit* address = nullptr;
        QLineEdit* value = nullptr;
        QLineEdit* comment = nullptr;
        QCheckBox* write = nullptr;
    };

    void buildControls();
    void OnInitDialog();
    void FillConnectionCombo(int keepRow);
    void LoadSettings();
    void SaveSettings();
    void RefreshRows();
    void enableRowControls(int row, bool enabled);
    void stopAutoRead();
    void setButtonsEnabled(bool enabled);
    // The text of action's result, its first line naming the tool and the drive: success, the tool's failure
    // text, or for a fault of the link what the link found.
    void showMessage(drovane::CustomParaAction action, short result);
    [[nodiscard]] std::string messageText(drovane::CustomParaAction action, short result) const;
    // Another drive is chosen: the words read from the last one are no longer shown.
    void driveChanged();
    void applyAutoRead(const std::vector<drovane::CustomRowAddress>& addresses,
                       const drovane::CustomRead& read);

    CGetInverterData m_Gate;
    drovane::CustomParaRows m_Rows;
    bool m_bInitialised = false;
    bool m_bHex = false;
    bool m_bAutoRead = false;
    int m_nComboSel = -1;
    int m_nPeriod = drovane::kCustomPeriodMinMs;
    CConnectedSetData m_ConnSet;

    std::array<RowControls, drovane::kCustomParaRowCount> controls_{};
    QComboBox* m_Combo = nullptr;
    QPushButton* readButton_ = nullptr;
    QPushButton* writeButton_ = nullptr;
    QPushButton* alarmButton_ = nullptr;
    QCheckBox* autoReadBox_ = nullptr;
    QCheckBox* hexBox_ = nullptr;
    QCheckBox* allBox_ = nullptr;
    QLineEdit* periodEdit_ = nullptr;
    QTimer autoReadTimer_;
    bool readBusy_ = false;
    unsigned readTicket_ = 0; // a read's outcome counts only while this is the ticket it started with
    // Declared last: destroyed first, so that its job never outlives the gate.
    std::unique_ptr<platqt::Worker> worker_;
};
