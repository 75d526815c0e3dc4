// CUiePasswordDlg: asks for a password and checks it against the expected text. ShowPasswordDlg does the
// same on a prompt of its own, without a parent window.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>

class QLineEdit;

class CUiePasswordDlg : public QDialog {
    Q_OBJECT

public:
    explicit CUiePasswordDlg(QWidget* parent = nullptr);

    bool OnInitDialog();
    int exec() override;

    // Runs the prompt: 1 when the typed password is expected (exact, case-sensitive), 7 when it is not
    // (told unless quiet), 2 on Cancel or when expected is the lock marker (string 15484), which no
    // typed text matches.
    int VerifyPassword(std::string_view expected, bool quiet);

    std::string m_strPassword;

private:
    QLineEdit* edit_;
    bool initialised_ = false;
};

int ShowPasswordDlg(std::string_view expected);
