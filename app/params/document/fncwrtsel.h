// CfncWrtSel: which codes the grid page's write button writes (the changed codes, those off their
// default, or all), whether the set is read back afterwards, and a target choice that nothing reads.
#pragma once

#include <QDialog>

class QButtonGroup;

namespace drovane {
class WriteScopePanel;
}

class CfncWrtSel : public QDialog {
    Q_OBJECT

public:
    explicit CfncWrtSel(QWidget* parent = nullptr);
    CfncWrtSel(const CfncWrtSel&) = delete;
    CfncWrtSel& operator=(const CfncWrtSel&) = delete;
    ~CfncWrtSel() override;

    int m_bReread = 0;         // check box 2600
    int m_nWriteRadio = 2597;  // radios 2597..2599, by control id
    int m_nResultRadio = 0;    // the write radio chosen with OK
    int m_nTargetRadio = 2632; // radios 2631..2632, by control id

    // Shows the members in the controls.
    bool OnInitDialog();
    // OnInitDialog, then the dialog modally: IDOK with the members set, or IDCANCEL.
    int exec() override;
    // OK: the checked radios and the check box into the members.
    void accept() override;

    // The view's write command of the chosen result radio (32862, 32884 or 32863), 0 before an OK.
    [[nodiscard]] unsigned writeCommand() const noexcept;

private:
    drovane::WriteScopePanel* scope_;
    QButtonGroup* target_;
};
