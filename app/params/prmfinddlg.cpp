/*
 * Asks for a search text, a match mode and two comparison options. exec loads the public members
 * into the controls through OnInitDialog and runs the dialog; accept writes the controls back, so
 * cancelling keeps the earlier values. The search text passes through cutFindText in both
 * directions, which holds a preset text and a typed one to the same limit.
 */
#include "params/prmfinddlg.h"

#include "ids/resourceids.h"
#include "params/prmdialogrules.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace drovane;

namespace {

QString dialogText(std::uint16_t control) {
    return QString::fromStdString(platqt::loadDialogText(kIddFind, control));
}

// Creates a control with its resource text and id in one step; the parent widget owns it, so
// nothing here deletes it.
template <class T>
T* control(QWidget* parent, std::uint16_t id) {
    return platqt::withControlId(new T(dialogText(id), parent), id);
}

} // namespace

CPrmFindDlg::CPrmFindDlg(QWidget* parent)
    : QDialog(parent), anyTerm_(control<QRadioButton>(this, kIdcFindAnyTerm)),
      allTerms_(control<QRadioButton>(this, kIdcFindAllTerms)),
      width_(control<QCheckBox>(this, kIdcFindWidth)), case_(control<QCheckBox>(this, kIdcFindCase)),
      text_(platqt::withControlId(new QLineEdit(this), kIdcFindText)) {
    setWindowTitle(dialogText(0));
    // Qt counts UTF-16 units here, while cutFindText receives a UTF-8 string, so accept still has
    // to cut the text.
    text_->setMaxLength(static_cast<int>(kFindTextMax));
    // The group makes the two radio buttons exclude each other, so accept can tell the mode from
    // anyTerm_ alone.
    auto* group = new QButtonGroup(this);
    group->addButton(anyTerm_);
    group->addButton(allTerms_);

    auto* textRow = new QGridLayout;
    textRow->addWidget(control<QLabel>(this, kIdcFindTextLabel), 0, 0);
    textRow->addWidget(text_, 0, 1);
    textRow->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(textRow);
    layout->addSpacing(6);
    for (QWidget* option : std::initializer_list<QWidget*>{anyTerm_, allTerms_, case_, width_}) {
        layout->addWidget(option);
    }
    layout->addWidget(platqt::okCancelButtons(this, kIddFind));
    setMinimumWidth(400);
}

CPrmFindDlg::~CPrmFindDlg() = default;

bool CPrmFindDlg::OnInitDialog() {
    // The text is set before selectAll, so the first key typed replaces the previous search.
    text_->setText(QString::fromStdString(cutFindText(m_strFind)));
    anyTerm_->setChecked(m_nMatch == 0);
    // Any nonzero mode selects this button, and accept returns it as 1.
    allTerms_->setChecked(m_nMatch != 0);
    case_->setChecked(m_bCaseSensitive != 0);
    width_->setChecked(m_bWidthSensitive != 0);
    text_->selectAll();
    text_->setFocus();
    return true;
}

int CPrmFindDlg::exec() {
    OnInitDialog();
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void CPrmFindDlg::accept() {
    m_strFind = cutFindText(text_->text().toStdString());
    m_nMatch = anyTerm_->isChecked() ? 0 : 1;
    m_bCaseSensitive = case_->isChecked() ? 1 : 0;
    m_bWidthSensitive = width_->isChecked() ? 1 : 0;
    done(platqt::IDOK);
}
