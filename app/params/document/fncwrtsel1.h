// CfncWrtSel1: the write-scope choice without a target; restricted, it writes all codes and never reads
// them back.
#pragma once

#include "params/document/writescopepanel.h"

class CfncWrtSel1 : public drovane::WriteScopeDialog {
    Q_OBJECT

public:
    explicit CfncWrtSel1(QWidget* parent = nullptr);

    int m_bRestrict = 0; // non-zero: only "all codes", without reading back

    bool OnInitDialog() override;
};
