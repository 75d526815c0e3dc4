/*
 * Shows a modal search dialog whose public members carry the search in and out. exec first copies
 * the members into the controls; accept copies the controls back and ends the dialog with IDOK.
 * Cancelling leaves the members as they were, so the same object can be opened again with its last
 * accepted search.
 */
#include "params/chart/prmfinddlg.h"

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
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace drovane;

CPrmFindDlg::CPrmFindDlg(QWidget* parent)
    : QDialog(parent), anyTerm_(platqt::dialogControl<QRadioButton>(this, kIddFind, kIdcFindAnyTerm)),
      allTerms_(platqt::dialogControl<QRadioButton>(this, kIddFind, kIdcFindAllTerms)),
      width_(platqt::dialogControl<QCheckBox>(this, kIddFind, kIdcFindWidth)),
      case_(platqt::dialogControl<QCheckBox>(this, kIddFind, kIdcFindCase)),
      text_(platqt::withControlId(new QLineEdit(this), kIdcFindText)) {
    setWindowTitle(platqt::dialogText(kIddFind, 0));
    // This limit counts the edit's UTF-16 units, while m_strFind holds UTF-8 bytes, so the text
    // also goes through cutFindText in both directions.
    text_->setMaxLength(static_cast<int>(kFindTextMax));
    // A button group is exclusive by default: checking one radio clears the other, which lets
    // accept read anyTerm_ alone.
    auto* group = new QButtonGroup(this);
    group->addButton(anyTerm_);
    group->addButton(allTerms_);

    auto* textRow = new QGridLayout;
    textRow->addWidget(platqt::dialogControl<QLabel>(this, kIddFind, kIdcFindTextLabel), 0, 0);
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
    text_->setText(QString::fromStdString(cutFindText(m_strFind)));
    // Any nonzero m_nMatch selects the second radio; accept writes it back as exactly 1.
    anyTerm_->setChecked(m_nMatch == 0);
    allTerms_->setChecked(m_nMatch != 0);
    case_->setChecked(m_bCaseSensitive != 0);
    width_->setChecked(m_bWidthSensitive != 0);
    text_->selectAll();
    text_->setFocus();
    return true;
}

int CPrmFindDlg::exec() {
    OnInitDialog();
    // Every result but IDOK, such as the Rejected that Qt gives on Escape, is reported as
    // IDCANCEL.
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void CPrmFindDlg::accept() {
    m_strFind = cutFindText(text_->text().toStdString());
    m_nMatch = anyTerm_->isChecked() ? 0 : 1;
    m_bCaseSensitive = case_->isChecked() ? 1 : 0;
    m_bWidthSensitive = width_->isChecked() ? 1 : 0;
    // The members are set before done ends the modal loop, so they are ready when exec returns.
    done(platqt::IDOK);
}
