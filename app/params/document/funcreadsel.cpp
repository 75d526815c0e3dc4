/*
 * Asks a modal question whose reload box and source line both follow the current connection
 * target. exec sets the controls through OnInitDialog before each showing, so one dialog object
 * can be shown repeatedly. accept stores the box before closing, while Cancel leaves m_bReload as
 * it was.
 */
#include "params/document/funcreadsel.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "params/document/prmdialogrules.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "settings/filenames.h"
#include "ui/sheets/sheetenvironment.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace drovane;

namespace {} // namespace

CFuncReadSel::CFuncReadSel(QWidget* parent)
    : QDialog(parent),
      reload_(platqt::withControlId(
          new QCheckBox(QString::fromStdString(platqt::loadDialogText(kIddReadScope, kIdcReadReload)), this),
          kIdcReadReload)),
      source_(platqt::withControlId(new QLabel(this), kIdcReadSource)) {
    setWindowTitle(QString::fromStdString(platqt::loadDialogText(kIddReadScope, 0)));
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
    const int target = sheetConnectTarget();
    const ReloadBoxState box = reloadBoxState(m_bReload, target);
    reload_->setChecked(box.checked);
    reload_->setEnabled(box.enabled);
    const std::uint32_t source = target == kSingleRowTarget ? kIdsReadSourceAdapter : kIdsReadSourceDrive;
    // Starts from the template again, since the label's current text has already had its %s
    // filled.
    source_->setText(QString::fromStdString(
        readSourceText(platqt::loadDialogText(kIddReadScope, kIdcReadSource), platqt::loadString(source))));
    return true;
}

int CFuncReadSel::exec() {
    OnInitDialog();
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void CFuncReadSel::accept() {
    // A locked box is unchecked, so OK stores 0 for connection target 2, and the next showing
    // starts from that 0 even if the target has changed.
    m_bReload = reload_->isChecked() ? 1 : 0;
    done(platqt::IDOK);
}
