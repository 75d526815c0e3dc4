// CPrmFuncCodeSetValDlg: the value dialog of one function code. It shows the code's display number and
// its value as text, steps the typed text with its spin and, on OK, takes the text only when it is a
// value the code accepts (prmvaluerules.h), else says so and stays open. It changes nothing but its own
// members: the page takes the result with GetResult and applies it. User-interface thread only.
#pragma once

#include "kestrom/paramset.h"

#include <QDialog>
#include <string>

class CPrmDataSet;
class CPrmEditDoc;
class QLabel;
class QLineEdit;

namespace platqt {
class UpDown;
}

class CPrmFuncCodeSetValDlg : public QDialog {
    Q_OBJECT

public:
    CPrmFuncCodeSetValDlg(QWidget* parent, CPrmDataSet* dataSet, SPrdFnc_Data* record, CPrmEditDoc* doc);
    CPrmFuncCodeSetValDlg(const CPrmFuncCodeSetValDlg&) = delete;
    CPrmFuncCodeSetValDlg& operator=(const CPrmFuncCodeSetValDlg&) = delete;
    ~CPrmFuncCodeSetValDlg() override;

    // With a record: the value, its text and the code's number into the controls. Returns true.
    bool OnInitDialog();
    // OnInitDialog, then the dialog modally: IDOK with the value taken, or IDCANCEL.
    int exec() override;
    // OK: the typed text when the code accepts it; else message 14128, the text selected, and the dialog
    // stays open.
    void accept() override;
    void OnOK() { accept(); }
    // The spin's step: delta -1 up, +1 down. The spin keeps no position: each step works on the text.
    void OnDeltaPosSpin(int delta);

    // The value of a typed text; false (value 0) when it is no number or there is no record.
    bool ParseValue(const std::string& text, double* value) const;
    // The display text of value.
    [[nodiscard]] std::string FormatValue(double value);
    // The value text and the value the dialog ended with.
    void GetResult(std::string* text, double* value) const;

    std::string m_strValue;  // edit 2380
    std::string m_strNumber; // control 2382
    CPrmDataSet* m_pDataSet;
    SPrdFnc_Data* m_pRecord;
    CPrmEditDoc* m_pDoc;
    double m_dValue = 0;
    double m_dN03 = 0;
    int m_nInitSet = 0;
    double m_dU98 = 0;

private:
    // The set's scaling values into the members.
    void copyScale();
    void updateControls();

    QLabel* number_;
    QLineEdit* edit_;
    platqt::UpDown* spin_;
};
