/*
 * Asks for the reload choice of a read and shows where the read comes from. exec fills the
 * controls from m_bReload and the current connect target; accept writes the box back to m_bReload,
 * so a cancel leaves the member untouched.
 */
#include "params/funcreadsel.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "params/prmdialogrules.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "ui/sheetenvironment.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace drovane;

namespace {

constexpr int kSingleRowTarget = 2;

std::string dialogText(std::uint16_t control) {
    return platqt::loadDialogText(kIddReadScope, control);
}

} // namespace

CFuncReadSel::CFuncReadSel(QWidget* parent)
    : QDialog(parent),
      reload_(platqt::withControlId(new QCheckBox(QString::fromStdString(dialogText(kIdcReadReload)), this),
                                    kIdcReadReload)),
      source_(platqt::withControlId(new QLabel(this), kIdcReadSource)) {
    setWindowTitle(QString::fromStdString(dialogText(0)));
    source_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source_);
    layout->addSpacing(6);
    layout->addWidget(reload_);
    layout->addWidget(platqt::okCancelButtons(this, kIddReadScope));
    setMinimumWidth(360);
}

CFuncReadSel::~CFuncReadSel() = default;

bool CFuncReadSel::OnInitDialog() {
    // Read at each opening, because both the box's state and the source text depend on the target.
    const int target = sheetConnectTarget();
    const ReloadBoxState box = reloadBoxState(m_bReload, target);
    reload_->setChecked(box.checked);
    reload_->setEnabled(box.enabled);
    const std::uint32_t source = target == kSingleRowTarget ? kIdsReadSourceAdapter : kIdsReadSourceDrive;
    source_->setText(
        QString::fromStdString(readSourceText(dialogText(kIdcReadSource), platqt::loadString(source))));
    return true;
}

int CFuncReadSel::exec() {
    OnInitDialog();
    // Every result but OK is reported as a cancel.
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void CFuncReadSel::accept() {
    // The box is read even when it is disabled, so a state forced by reloadBoxState also ends up
    // in the member.
    m_bReload = reload_->isChecked() ? 1 : 0;
    done(platqt::IDOK);
}
