/*
 * Offers two connection targets as radio buttons and commits the choice only if it differs from
 * the one shown at opening. OnInitDialog must run before OK, since it records that first choice
 * and checks for open documents. The enabled state of the OK button carries the outcome of that
 * check to accept.
 */
#include "framework/connecttarget.h"

#include "framework/commsetdlg.h"
#include "framework/connectiondocs.h"
#include "framework/vantrexapp.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "ui/controls/connectionlist.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace drovane;

namespace {

QRadioButton* radio(QWidget* parent, std::uint16_t id) {
    return platqt::withControlId(new QRadioButton(platqt::dialogText(kIddConnectTarget, id), parent), id);
}

} // namespace

CConnectTarget::CConnectTarget(QWidget* parent)
    : QDialog(parent), line_(radio(this, kIdcConnectTargetLine)),
      single_(radio(this, kIdcConnectTargetSingle)) {
    setWindowTitle(platqt::dialogText(kIddConnectTarget, 0));
    auto* group = new QButtonGroup(this);
    group->addButton(line_);
    group->addButton(single_);
    QDialogButtonBox* buttons = platqt::okCancelButtons(this, kIddConnectTarget);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(line_);
    layout->addWidget(single_);
    layout->addWidget(buttons);
}

bool CConnectTarget::OnInitDialog() {
    initialised_ = true;
    // Any target other than kSingleRowTarget shows as the line button, and OK without a change
    // then leaves that value alone instead of committing 0.
    shownSingle_ = theApp.m_nConnectTarget == kSingleRowTarget;
    (shownSingle_ ? single_ : line_)->setChecked(true);
    if (isDocumentOpen(kConnectionDocumentTypes)) {
        (void)platqt::frameworkMessageBox(platqt::loadString(kIdsCloseDocumentsFirst), platqt::MB_OK);
        ok_->setEnabled(false);
        return false;
    }
    return true;
}

int CConnectTarget::exec() {
    if (!initialised_) {
        // The result is not needed: with documents open the dialog still appears, but can only be
        // cancelled.
        OnInitDialog();
    }
    return QDialog::exec();
}

void CConnectTarget::accept() {
    if (!ok_->isEnabled()) {
        return; // Enter while documents hold the connections
    }
    const bool single = single_->isChecked();
    if (single != shownSingle_) {
        commitConnectTarget(single ? kSingleRowTarget : 0);
    }
    QDialog::accept();
}
