/*
 * Passes m_bRestrict to the shared write-scope controls on initialisation, where non-zero means
 * restricted.
 */
#include "params/document/fncwrtsel1.h"

#include "ids/resourceids.h"

using namespace drovane;

CfncWrtSel1::CfncWrtSel1(QWidget* parent) : WriteScopeDialog(kIddWriteScopeRestricted, parent) {
    finish();
}

bool CfncWrtSel1::OnInitDialog() {
    showScope(m_bRestrict != 0);
    return true;
}
