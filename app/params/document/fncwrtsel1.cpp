#include "params/document/fncwrtsel1.h"

#include "ids/resourceids.h"
#include "params/document/prmdialogrules.h"
#include "params/document/writescopepanel.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

using namespace drovane;

CfncWrtSel1::CfncWrtSel1(QWidget* parent)
    : QDialog(parent), scope_(new WriteScopePanel(kIddWriteScopeRestricted, this)) {
    setWindowTitle(platqt::dialogText(kIddWriteScopeRestricted, 0));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scope_);
    layout->addWidget(platqt::okCancelButtons(this, kIddWriteScopeRestricted));
}

CfncWrtSel1::~CfncWrtSel1() = default;

bool CfncWrtSel1::OnInitDialog() {
    scope_->showChoice(m_nWriteRadio, m_bReread, m_bRestrict != 0);
    return true;
}

int CfncWrtSel1::exec() {
    OnInitDialog();
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void CfncWrtSel1::accept() {
    m_nWriteRadio = scope_->checkedRadio();
    m_nResultRadio = m_nWriteRadio;
    m_bReread = scope_->reread();
    done(platqt::IDOK);
}

unsigned CfncWrtSel1::writeCommand() const noexcept {
    return writeCommandOf(m_nResultRadio);
}
