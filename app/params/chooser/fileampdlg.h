// CUieFileAmpDlg: the chooser the main frame runs for its parameter command: a new set from a model's
// table (or a template), a parameter file to open, or a read of the connected drive into a new document.
// For a read it talks to the drive while it opens, on the group button and on OK: it reads the drive's
// model (u96, W87), loads that model's table into a work set of its own, counts the table's function
// groups and lets the user choose the groups to transfer. The main frame reads the public members after
// the modal run, before the dialog goes. User-interface thread only; the drive reads block under the wait
// cursor.
#pragma once

#include "framework/framewindows.h"
#include "kestrom/connectedset.h"
#include "kestrom/paramset.h"
#include "params/chooser/chooserrules.h"

#include <array>
#include <memory>
#include <optional>
#include <QDialog>
#include <span>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class CUieFileAmpDlg : public QDialog {
    Q_OBJECT

public:
    explicit CUieFileAmpDlg(QWidget* parent = nullptr);
    CUieFileAmpDlg(const CUieFileAmpDlg&) = delete;
    CUieFileAmpDlg& operator=(const CUieFileAmpDlg&) = delete;
    ~CUieFileAmpDlg() override;

    bool OnInitDialog();
    // OnInitDialog, then the dialog modally: IDOK for a confirmed choice, else IDCANCEL.
    int exec() override;

    [[nodiscard]] int GetInverterType() const noexcept { return m_nInverterType; }
    // The table or template path; out holds SRVPRD_PATH_SIZE bytes.
    void GetFileName(char* out) const;
    [[nodiscard]] int GetGroupCount() const noexcept { return m_nGroupCount; }
    // Reads the drive's model and loads its table into the work set. 0, or the failing step's result:
    // the station or a code read, SRVPRD_ERR_KIND for a series without a model, or the table's search or
    // load (after message 14194; tableFailed() then tells it).
    int LoadDriveTable();
    // The option mask of the inverter type's [OptionList] ItemList<type>.
    void ReadOptionMask();
    [[nodiscard]] bool tableFailed() const noexcept { return tableFailed_; }
    [[nodiscard]] const SPrdPara_Data& workSet() const noexcept { return *m_pWorkSet; }

    void OnNewChoice();
    void OnOpenChoice();
    void OnReadChoice();
    void OnModelChange();
    void OnConnectionChange();
    void OnTemplateBrowse();
    void OnSelectGroups();
    void accept() override; // OnOK

    int m_nChoice = 2;                    // 0 new, 1 open, 2 read
    int m_bAllGroups = 0;                 // the group dialog's all-groups box
    std::unique_ptr<int[]> m_pGroupFlags; // kChooserGroupCount flags once a table loaded

private:
    void fillModelList();
    void fillConnectionList();
    void applyChoice(drovane::ChooserChoice choice);
    void applyOptionMask();
    [[nodiscard]] int checkedRadio() const;
    [[nodiscard]] int connectTarget() const;

    std::unique_ptr<SPrdPara_Data> m_pWorkSet;
    std::unique_ptr<SPrdGrp_Data[]> m_pGroupList;
    CConnectedSetData m_ConnectedSet;
    int m_nConnectionIndex = -1;
    int m_nInverterType = 0;
    int m_nGroupCount = 0;
    unsigned long m_ulOptionMask = 0;
    char m_szPath[SRVPRD_PATH_SIZE] = {};
    std::vector<int> m_modelKinds; // one per model-list entry
    bool tableFailed_ = false;

    std::array<QRadioButton*, 3> radios_{};
    QLabel* question_;
    QComboBox* models_;
    QComboBox* connections_;
    QPushButton* templateButton_;
    QPushButton* groupButton_;
};

namespace drovane {

// Runs the chooser modally (no parent: the chooser is the program's own window) and hands back its
// choice on OK: action, model kind, path and, for a read, the all-groups flag and one flag per counted
// group.
[[nodiscard]] std::optional<ParameterChoice> runParameterChooser(QWidget* parent);

} // namespace drovane
