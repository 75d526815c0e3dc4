// CfncWrtSel: which codes the grid page's write button writes (the changed codes, those off their
// default, or all), whether the set is read back afterwards, and a target choice that nothing reads.
#pragma once

#include "params/document/writescopepanel.h"

class QButtonGroup;

class CfncWrtSel : public drovane::WriteScopeDialog {
    Q_OBJECT

public:
    explicit CfncWrtSel(QWidget* parent = nullptr);

    int m_nTargetRadio = 2632; // radios 2631..2632, by control id

    bool OnInitDialog() override;
    void accept() override;

private:
    QButtonGroup* target_;
};
