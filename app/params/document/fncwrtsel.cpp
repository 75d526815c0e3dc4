#include "params/document/fncwrtsel.h"

#include "ids/resourceids.h"
#include "params/document/prmdialogrules.h"
#include "params/document/writescopepanel.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"

#include <algorithm>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using namespace drovane;

} // namespace

CfncWrtSel::CfncWrtSel(QWidget* parent)
    : QDialog(parent), scope_(new WriteScopePanel(kIddWriteScope, this)), target_(new QButtonGroup(this)) {
    setWindowTitle(platqt::dialogText(kIddWriteScope, 0));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scope_);
    layout->addSpacing(8);
    layout->addWidget(platqt::withControlId(
        new QLabel(platqt::dialogText(kIddWriteScope, kIdcWriteTargetLabel), this), kIdcWriteTargetLabel));
    for (const std::uint16_t id : {kIdcWriteTargetLink, kIdcWriteTargetSettings}) {
        auto* radio =
            platqt::withControlId(new QRadioButton(platqt::dialogText(kIddWriteScope, id), this), id);
        target_->addButton(radio, id);
        layout->addWidget(radio);
    }
    layout->addWidget(platqt::okCancelButtons(this, kIddWriteScope));
}

CfncWrtSel::~CfncWrtSel() = default;

bool CfncWrtSel::OnInitDialog() {
    scope_->showChoice(m_nWriteRadio, m_bReread, false);
    if (QAbstractButton* target = target_->button(m_nTargetRadio); target != nullptr) {
        target->setChecked(true);
    }
    return true;
}

int CfncWrtSel::exec() {
    OnInitDialog();
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void CfncWrtSel::accept() {
    m_nWriteRadio = scope_->checkedRadio();
    m_nResultRadio = m_nWriteRadio;
    m_nTargetRadio = std::max(target_->checkedId(), 0);
    m_bReread = scope_->reread();
    done(platqt::IDOK);
}

unsigned CfncWrtSel::writeCommand() const noexcept {
    return writeCommandOf(m_nResultRadio);
}
