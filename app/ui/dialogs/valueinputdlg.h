// CUieValueInputDlg: asks for one floating-point value within a minimum and a maximum, typed or stepped
// with the arrows. The caller sets the value, the limits, the step, the texts and the format before the
// dialog runs and reads the value afterwards. OK refuses a text that is no number or lies outside the
// limits, and the dialog stays.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;

namespace platqt {
class UpDown;
}

class CUieValueInputDlg : public QDialog {
    Q_OBJECT

public:
    explicit CUieValueInputDlg(QWidget* parent = nullptr);

    bool OnInitDialog();
    int exec() override;
    void accept() override;

    // The edit's text into the value (save), or the value into the edit.
    void UpdateValue(bool save);

    double m_dStep = 0.01;
    double m_dMax = 9000.0;
    double m_dMin = 0.01;
    std::string m_strCaption;
    std::string m_strLabel;
    std::string m_strUnit;
    std::string m_strFormat = "%6.2lf";
    double m_dValue = 0.0;
    platqt::UpDown* m_spin;
    std::string m_strEdit;
    double m_dInitValue = 0.0;

protected:
    void OnValueEdit();
    // Refuses the arrows' own move: the edit holds the value.
    bool OnDeltapos(int count);

private:
    [[nodiscard]] QString formatted(double value) const;

    QLineEdit* edit_;
    QLabel* label_;
    QLabel* unit_;
    bool initialised_ = false;
};
