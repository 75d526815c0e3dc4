// CUieFileCloseDlg: asks what to do with a changed parameter document before it closes: save it to a
// file, write it to the drive, both, or neither (Close without saving), or not to close (Cancel).
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;

class CUieFileCloseDlg : public QDialog {
    Q_OBJECT

public:
    explicit CUieFileCloseDlg(QWidget* parent = nullptr);
    CUieFileCloseDlg(const CUieFileCloseDlg&) = delete;
    CUieFileCloseDlg& operator=(const CUieFileCloseDlg&) = delete;
    ~CUieFileCloseDlg() override;

    // In: proposed; out: chosen.
    int m_bSave = 0;
    int m_bWrite = 0;
    // The file named in the question.
    std::string m_strFileName;

    // Shows the members in the controls.
    bool OnInitDialog();
    // OnInitDialog, then the dialog modally: IDOK with the choices, or IDCANCEL.
    int exec() override;
    // OK: the choices of the check boxes.
    void accept() override;
    // Close without saving: after the confirmation that [FileSerive] ReconfirmSave asks for, neither.
    void OnNo();

private:
    QLabel* question_;
    QLabel* saveNote_;
    QCheckBox* save_;
    QCheckBox* write_;
};
