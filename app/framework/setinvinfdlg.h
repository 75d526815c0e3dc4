// CSetInvInfDlg: the name and station number of one connection row. The station is typed (at most
// three characters) or stepped with the up-down control from its typed value, within 1..255; OK refuses
// any other station.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;

namespace platqt {
class UpDown;
}

class CSetInvInfDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMinStation = 1;
    static constexpr int kMaxStation = 255;
    static constexpr int kNameChars = 64;
    static constexpr int kStationChars = 3;

    explicit CSetInvInfDlg(QWidget* parent = nullptr);

    // Before the run: the row shown as "No.<row>", its name and station.
    void SetData(int row, const std::string& name, int station);
    // After the run: the name and the decimal value of the station text.
    void GetData(std::string& name, int& station) const;

    void accept() override;

private:
    void OnStationChange();
    // Steps the station by delta from its typed value; the control's own position is not used.
    bool OnSpinDelta(int delta);

    platqt::UpDown* m_Spin;
    std::string m_strName;
    std::string m_strRowLabel;
    std::string m_strStation;
    QLabel* rowLabel_;
    QLineEdit* nameEdit_;
    QLineEdit* stationEdit_;
};
