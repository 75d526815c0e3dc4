/*
 * Adds two target radios below the shared write-scope controls and moves the choice between the
 * widgets and m_nTargetRadio. The control ids double as button-group ids, so the member holds an
 * id and not an index. OnInitDialog fills the controls from the members, and accept stores them
 * before it closes.
 */
#include "params/document/fncwrtsel.h"

#include "ids/resourceids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"

#include <algorithm>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace drovane;

CfncWrtSel::CfncWrtSel(QWidget* parent)
    : WriteScopeDialog(kIddWriteScope, parent), target_(new QButtonGroup(this)) {
    layout()->addSpacing(8);
    layout()->addWidget(platqt::withControlId(
        new QLabel(platqt::dialogText(kIddWriteScope, kIdcWriteTargetLabel), this), kIdcWriteTargetLabel));
    for (const std::uint16_t id : {kIdcWriteTargetLink, kIdcWriteTargetSettings}) {
        auto* radio =
            platqt::withControlId(new QRadioButton(platqt::dialogText(kIddWriteScope, id), this), id);
        target_->addButton(radio, id);
        layout()->addWidget(radio);
    }
    finish();
}

bool CfncWrtSel::OnInitDialog() {
    showScope(false);
    // An id outside the group gives null, and no target radio is then checked here.
    if (QAbstractButton* target = target_->button(m_nTargetRadio); target != nullptr) {
        target->setChecked(true);
    }
    return true;
}

void CfncWrtSel::accept() {
    takeScope();
    // checkedId() is -1 with no radio checked; the member then becomes 0.
    m_nTargetRadio = std::max(target_->checkedId(), 0);
    done(platqt::IDOK);
}
