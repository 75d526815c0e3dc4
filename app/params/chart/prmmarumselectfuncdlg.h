// CPrmMaruMSelectFuncDlg: the check list of the function groups selected for transfer, with a box that
// selects every group. Its entries come from a document's set or from a set given alone (the new, open
// and read chooser); the caller sets the all-groups flag and the selected fields before it is shown and
// takes them back with GetEntries after OK. User-interface thread only.
#pragma once

#include "params/chart/prmgroupentries.h"

#include <QDialog>
#include <vector>

class CPrmEditDoc;
class QCheckBox;
class QListWidget;

class CPrmMaruMSelectFuncDlg : public QDialog {
    Q_OBJECT

public:
    CPrmMaruMSelectFuncDlg(QWidget* parent, CPrmEditDoc* doc);
    CPrmMaruMSelectFuncDlg(QWidget* parent, SPrdPara_Data* set);
    CPrmMaruMSelectFuncDlg(const CPrmMaruMSelectFuncDlg&) = delete;
    CPrmMaruMSelectFuncDlg& operator=(const CPrmMaruMSelectFuncDlg&) = delete;
    ~CPrmMaruMSelectFuncDlg() override;

    // The entries of the set, the all-groups box and the list; returns true.
    bool OnInitDialog();
    // OnInitDialog, then the dialog modally: IDOK with the flag and the entries taken, or IDCANCEL.
    int exec() override;
    void accept() override;
    void OnOK() { accept(); }
    // Check box 2557 clicked.
    void OnAllGroups();

    // The all-groups flag and the entry array (kGroupEntryCount entries).
    void GetEntries(int* all, SPrmGroupEntry** entries);

    int m_bAllGroups = 0;
    int m_nEntryCount = 0;
    drovane::GroupEntries m_Entries{};

private:
    void build();
    [[nodiscard]] const SPrdPara_Data* sourceSet() const;

    CPrmEditDoc* doc_ = nullptr;
    SPrdPara_Data* set_ = nullptr;
    QCheckBox* allBox_;
    QListWidget* list_;
    std::vector<int> rowEntry_; // the entry of each list row
};
