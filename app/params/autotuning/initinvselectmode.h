// CInitInvSelectMode: the initialisation modes of TevraINV.ini that the model kind offers; the chosen one
// says which code the initialisation writes (by its function kind) and with which value.
#pragma once

#include <QDialog>
#include <vector>

class QComboBox;
class QPushButton;

class CInitInvSelectMode : public QDialog {
    Q_OBJECT

public:
    // modelKind: the model kind of the view's set; the dialog is shown over parent (the view).
    explicit CInitInvSelectMode(int modelKind, QWidget* parent = nullptr);
    CInitInvSelectMode(const CInitInvSelectMode&) = delete;
    CInitInvSelectMode& operator=(const CInitInvSelectMode&) = delete;
    ~CInitInvSelectMode() override;

    // Lists the modes of the model kind and selects the first; OK stays disabled while none is listed.
    bool OnInitDialog();
    // OnInitDialog, then the dialog modally: IDOK with a mode chosen, or IDCANCEL.
    int exec() override;
    // OK: the chosen combo index.
    void accept() override;

    // The set value of the chosen mode; *funcKind gets its function kind (4 H03, 250 u99, 251 n00).
    int GetSelection(int* funcKind) const;

    QComboBox* m_cbMode;
    int m_nNumOfList = 0;
    int m_nSel = -1; // the chosen combo index
    int m_nModelKind;
    std::vector<int> m_ModeList; // the Mode<i> index of each listed entry
    QWidget* m_pView;

private:
    QPushButton* ok_;
};
