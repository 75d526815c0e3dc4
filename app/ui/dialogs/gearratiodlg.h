// CUieGearRatioDlg: asks for two whole numbers of 1 to 9999, a gear ratio (or, for kind 2, a pulse ratio),
// each in an edit box with arrows. OK refuses a number outside the range and keeps the dialog open.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace platqt {
class UpDown;
}

class CUieGearRatioDlg : public QDialog {
    Q_OBJECT

public:
    explicit CUieGearRatioDlg(int kind, QWidget* parent = nullptr);

    bool OnInitDialog();
    int exec() override;
    void accept() override;

    platqt::UpDown* m_spinFirst;
    platqt::UpDown* m_spinSecond;
    unsigned m_nFirst = 0;
    unsigned m_nSecond = 0;
    int m_nKind;

private:
    QLineEdit* first_;
    QLineEdit* second_;
    QLabel* label_;
    bool initialised_ = false;
};
