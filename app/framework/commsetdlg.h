// CUieCommSetDlg: the communication settings. The connection target, the serial-link values kept in the
// link settings file, the connection check of the main frame, and a button that runs the connection list
// with the values being edited. OK writes the link settings, the check and the target.
#pragma once

#include <cstdint>
#include <QDialog>

class CMainFrame;
class QAbstractButton;
class QComboBox;
class QCheckBox;
class QPushButton;
class QRadioButton;

// Commits the connection target: the application's choice, [CommSetting] CurConnectTarget and the
// parameter library's connection type.
void commitConnectTarget(std::uint8_t target);

class CUieCommSetDlg : public QDialog {
    Q_OBJECT

public:
    explicit CUieCommSetDlg(CMainFrame* mainFrame, QWidget* parent = nullptr);

    bool OnInitDialog();
    // OnInitDialog, then the dialog modally.
    int exec() override;
    // OK: the link settings file, the connection check and the target.
    void accept() override;

    void UpdatePortMode();
    void OnTargetSelChange();
    void OnConnectionList();
    // Whether a document of the connection types is open.
    [[nodiscard]] bool IsAnyDocumentOpen() const;
    void OnPortModeOther();

    int m_nLinkOption2 = 0;
    int m_nTimeout = 0;
    int m_nStationField = 0;
    int m_nBaudIndex = 0;
    int m_nPortIndex = 0;
    int m_nPortMode = 0;
    QComboBox* m_cbTarget;
    QComboBox* m_cbTimeout;
    CMainFrame* m_pMainFrame;

private:
    // The time-out of the selected entry; the member's value when none is selected.
    [[nodiscard]] int selectedTimeout() const;
    // Into value the list's selected index, when it has one.
    static void takeIndex(const QComboBox* list, int& value);

    QComboBox* port_;
    QComboBox* baud_;
    QComboBox* stationField_;
    QComboBox* linkOption2_;
    QRadioButton* serial_;
    QRadioButton* other_;
    QCheckBox* check_;
    QPushButton* connectionList_;
    bool initialised_ = false;
};
