/*
 * Shows one check box and carries its state through m_bCheck. exec copies the member into the box
 * before the modal loop, and accept copies the box back, so a cancelled dialog leaves m_bCheck as
 * it was. Texts come from the dialog's resource, where control 0 gives the title.
 */
#include "params/print/funcsetprintdlg.h"

#include "ids/resourceids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

using namespace drovane;

CFuncSetPrintDlg::CFuncSetPrintDlg(QWidget* parent)
    : QDialog(parent),
      check_(platqt::withControlId(new QCheckBox(platqt::dialogText(kIddPrintChoice, kIdcPrintChoice), this),
                                   kIdcPrintChoice)) {
    setWindowTitle(platqt::dialogText(kIddPrintChoice, 0));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(check_);
    layout->addWidget(platqt::okCancelButtons(this, kIddPrintChoice));
    setMinimumWidth(320);
}

CFuncSetPrintDlg::~CFuncSetPrintDlg() = default;

bool CFuncSetPrintDlg::OnInitDialog() {
    check_->setChecked(m_bCheck != 0);
    return true;
}

int CFuncSetPrintDlg::exec() {
    OnInitDialog();
    // Any result other than IDOK, such as the one Escape gives, is reported as IDCANCEL.
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void CFuncSetPrintDlg::accept() {
    m_bCheck = check_->isChecked() ? 1 : 0;
    done(platqt::IDOK);
}
