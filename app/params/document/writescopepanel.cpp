/*
 * Builds the write radios and the re-read box from a dialog template's texts and carries the
 * choice between them and a dialog's public members. exec fills the controls through OnInitDialog
 * before it goes modal, and accept copies them back before it closes, so a cancelled dialog leaves
 * the members as they were. The rules for what may be chosen come from writeScopeState.
 */
#include "params/document/writescopepanel.h"

#include "ids/resourceids.h"
#include "params/document/prmdialogrules.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drovane {

WriteScopePanel::WriteScopePanel(std::uint16_t templateId, QWidget* parent)
    : QWidget(parent), radios_(new QButtonGroup(this)), reread_(new QCheckBox(this)) {
    const auto text = [templateId](std::uint16_t id) { return platqt::dialogText(templateId, id); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        platqt::withControlId(new QLabel(text(kIdcWriteScopeLabel), this), kIdcWriteScopeLabel));
    // Each radio's group id is its control id, so checkedId and button(id) work directly with the
    // ids the dialog's members hold.
    for (const std::uint16_t id : {kIdcWriteChanged, kIdcWriteDiffering, kIdcWriteAll}) {
        auto* radio = platqt::withControlId(new QRadioButton(text(id), this), id);
        radios_->addButton(radio, id);
        layout->addWidget(radio);
    }
    layout->addSpacing(6);
    reread_->setText(text(kIdcWriteReread));
    platqt::setControlId(reread_, kIdcWriteReread);
    layout->addWidget(reread_);
}

void WriteScopePanel::showChoice(int writeRadio, int reread, bool restricted) {
    const WriteScopeState state = writeScopeState(writeRadio, reread, restricted);
    // With no radio chosen the group shows none checked.
    radios_->setExclusive(false);
    // A checkedRadio that matches no id clears all three, which an exclusive group would refuse.
    for (QAbstractButton* radio : radios_->buttons()) {
        radio->setChecked(radios_->id(radio) == state.checkedRadio);
    }
    radios_->setExclusive(true);
    // The "all codes" radio is not touched here, so it stays available when the other two are
    // locked.
    radios_->button(kIdcWriteChanged)->setEnabled(state.changedEnabled);
    radios_->button(kIdcWriteDiffering)->setEnabled(state.differingEnabled);
    reread_->setChecked(state.reread);
    reread_->setEnabled(state.rereadEnabled);
}

int WriteScopePanel::checkedRadio() const {
    // QButtonGroup reports -1 when no radio is checked; callers get 0 instead.
    const int id = radios_->checkedId();
    return id < 0 ? 0 : id;
}

int WriteScopePanel::reread() const {
    return reread_->isChecked() ? 1 : 0;
}

WriteScopeDialog::WriteScopeDialog(std::uint16_t templateId, QWidget* parent)
    : QDialog(parent), templateId_(templateId), scope_(new WriteScopePanel(templateId, this)),
      layout_(new QVBoxLayout(this)) {
    setWindowTitle(platqt::dialogText(templateId, 0));
    layout_->addWidget(scope_);
}

WriteScopeDialog::~WriteScopeDialog() = default;

// Call this last in the subclass's constructor: the layout appends, so controls added later would
// land below the buttons.
void WriteScopeDialog::finish() {
    layout_->addWidget(platqt::okCancelButtons(this, templateId_));
}

bool WriteScopeDialog::OnInitDialog() {
    showScope(false);
    return true;
}

int WriteScopeDialog::exec() {
    OnInitDialog();
    // Any result other than OK, such as closing the window, counts as a cancel.
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void WriteScopeDialog::accept() {
    takeScope();
    done(platqt::IDOK);
}

unsigned WriteScopeDialog::writeCommand() const noexcept {
    return writeCommandOf(m_nResultRadio);
}

void WriteScopeDialog::showScope(bool restricted) {
    scope_->showChoice(m_nWriteRadio, m_bReread, restricted);
}

void WriteScopeDialog::takeScope() {
    m_nWriteRadio = scope_->checkedRadio();
    m_nResultRadio = m_nWriteRadio;
    m_bReread = scope_->reread();
}

} // namespace drovane
