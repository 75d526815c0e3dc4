// CfncWrtSel1: the write-scope choice without a target; restricted, it writes all codes and never reads
// them back.
#pragma once

#include <QDialog>

namespace drovane {
class WriteScopePanel;
}

class CfncWrtSel1 : public QDialog {
    Q_OBJECT

public:
    explicit CfncWrtSel1(QWidget* parent = nullptr);
    CfncWrtSel1(const CfncWrtSel1&) = delete;
    CfncWrtSel1& operator=(const CfncWrtSel1&) = delete;
    ~CfncWrtSel1() override;

    int m_bReread = 0;        // check box 2600
    int m_nWriteRadio = 2597; // radios 2597..2599, by control id
    int m_nResultRadio = 0;   // the write radio chosen with OK
    int m_bRestrict = 0;      // non-zero: only "all codes", without reading back

    bool OnInitDialog();
    // OnInitDialog, then the dialog modally: IDOK with the members set, or IDCANCEL.
    int exec() override;
    void accept() override;

    // The view's write command of the chosen result radio, 0 before an OK.
    [[nodiscard]] unsigned writeCommand() const noexcept;

private:
    drovane::WriteScopePanel* scope_;
};
