// CFuncReadSel: asks before the parameter view reads the set from the drive, and whether the
// function-code table is loaded again with it.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

class CFuncReadSel : public QDialog {
    Q_OBJECT

public:
    explicit CFuncReadSel(QWidget* parent = nullptr);
    CFuncReadSel(const CFuncReadSel&) = delete;
    CFuncReadSel& operator=(const CFuncReadSel&) = delete;
    ~CFuncReadSel() override;

    int m_bReload = 1; // check box 2629

    // The check box from the member (unchecked and locked with connection target 2) and the source line.
    bool OnInitDialog();
    // OnInitDialog, then the dialog modally: IDOK with m_bReload set, or IDCANCEL.
    int exec() override;
    void accept() override;

private:
    QCheckBox* reload_;
    QLabel* source_;
};
