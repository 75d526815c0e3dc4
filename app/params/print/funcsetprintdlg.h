// CFuncSetPrintDlg: the print choice of the parameter list, one check box.
#pragma once

#include <QDialog>

class QCheckBox;

class CFuncSetPrintDlg : public QDialog {
    Q_OBJECT

public:
    explicit CFuncSetPrintDlg(QWidget* parent = nullptr);
    CFuncSetPrintDlg(const CFuncSetPrintDlg&) = delete;
    CFuncSetPrintDlg& operator=(const CFuncSetPrintDlg&) = delete;
    ~CFuncSetPrintDlg() override;

    int m_bCheck = 0; // check box 2378

    bool OnInitDialog();
    // OnInitDialog, then the dialog modally: IDOK with m_bCheck set, or IDCANCEL.
    int exec() override;
    void accept() override;

private:
    QCheckBox* check_;
};
