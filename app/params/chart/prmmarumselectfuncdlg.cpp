/*
 * Fills a check list with the groups of a parameter set and writes the choice back into the same
 * entry array. exec runs OnInitDialog first, which reads the set, makes one row per listed entry
 * and notes in rowEntry_ which entry that row stands for. accept follows this map to turn check
 * marks into bSelected, then closes with IDOK. The all-groups flag overrides the list throughout:
 * while it is on, the rows are unchecked and disabled.
 */
#include "params/chart/prmmarumselectfuncdlg.h"

#include "drive/funccodenumber.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "params/document/prmeditdoc.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

using namespace drovane;

namespace {

// The list's text of a group: its display number and the language's word for a group.
QString groupText(const SPrmGroupEntry& entry) {
    const bool chinese = platqt::loadString(kIdsLanguageTag) == "CHS";
    const std::string suffix = chinese ? " 组" : " Group";
    // Exactly one character of szLetter is taken, so this does not depend on a terminator after
    // it.
    return QString::fromStdString(FuncCodeToNumber(std::string_view(entry.szLetter, 1)) + suffix);
}

} // namespace

CPrmMaruMSelectFuncDlg::CPrmMaruMSelectFuncDlg(QWidget* parent, CPrmEditDoc* doc)
    : QDialog(parent), doc_(doc),
      allBox_(platqt::withControlId(
          new QCheckBox(platqt::dialogText(kIddGroupSelect, kIdcGroupSelectAll), this), kIdcGroupSelectAll)),
      list_(platqt::withControlId(new QListWidget(this), kIdcCheckList)) {
    build();
}

CPrmMaruMSelectFuncDlg::CPrmMaruMSelectFuncDlg(QWidget* parent, SPrdPara_Data* set)
    : QDialog(parent), set_(set),
      allBox_(platqt::withControlId(
          new QCheckBox(platqt::dialogText(kIddGroupSelect, kIdcGroupSelectAll), this), kIdcGroupSelectAll)),
      list_(platqt::withControlId(new QListWidget(this), kIdcCheckList)) {
    build();
}

CPrmMaruMSelectFuncDlg::~CPrmMaruMSelectFuncDlg() = default;

void CPrmMaruMSelectFuncDlg::build() {
    setWindowTitle(platqt::dialogText(kIddGroupSelect, 0));
    connect(allBox_, &QCheckBox::clicked, this, &CPrmMaruMSelectFuncDlg::OnAllGroups);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(allBox_);
    layout->addWidget(list_);
    layout->addWidget(platqt::okCancelButtons(this, kIddGroupSelect));
    setMinimumSize(260, 360);
}

// Asked anew at each OnInitDialog, with the document going before a set given alone. With neither,
// the result is null and the dialog opens with an empty list.
const SPrdPara_Data* CPrmMaruMSelectFuncDlg::sourceSet() const {
    if (doc_ != nullptr) {
        return doc_->GetDataSet();
    }
    return set_;
}

bool CPrmMaruMSelectFuncDlg::OnInitDialog() {
    const SPrdPara_Data* set = sourceSet();
    m_nEntryCount = set != nullptr ? fillGroupEntries(*set, m_Entries) : 0;
    allBox_->setChecked(m_bAllGroups != 0);
    list_->clear();
    // Cleared together with the list, because accept indexes it by row; leftovers of an earlier
    // run would lead rows to the wrong entries.
    rowEntry_.clear();
    for (int j = 0; j < m_nEntryCount; ++j) {
        const SPrmGroupEntry& entry = m_Entries[static_cast<std::size_t>(j)];
        // Skipped entries make row and entry numbers drift apart: with entries 0 and 2 listed,
        // rowEntry_ is {0, 2} and row 1 means entry 2.
        if (entry.bListed == 0) {
            continue;
        }
        // Naming list_ as the parent appends the item and gives the list its ownership, so the row
        // order matches the order of rowEntry_.
        auto* item = new QListWidgetItem(groupText(entry), list_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        const bool checked = m_bAllGroups == 0 && entry.bSelected != 0;
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        rowEntry_.push_back(j);
    }
    list_->setEnabled(m_bAllGroups == 0);
    return true;
}

// Bound to clicked, which setChecked does not emit, so filling the dialog in OnInitDialog does not
// run this. The flag changes at once, before OK.
void CPrmMaruMSelectFuncDlg::OnAllGroups() {
    m_bAllGroups = allBox_->isChecked() ? 1 : 0;
    if (m_bAllGroups != 0) {
        for (int row = 0; row < list_->count(); ++row) {
            list_->item(row)->setCheckState(Qt::Unchecked);
        }
    }
    list_->setEnabled(m_bAllGroups == 0);
}

int CPrmMaruMSelectFuncDlg::exec() {
    OnInitDialog();
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void CPrmMaruMSelectFuncDlg::accept() {
    m_bAllGroups = allBox_->isChecked() ? 1 : 0;
    if (m_bAllGroups != 0) {
        // Covers the whole array, unlisted entries included; the other branch touches listed
        // entries only and leaves bSelected of the rest as it was.
        for (SPrmGroupEntry& entry : m_Entries) {
            entry.bSelected = 1;
        }
    } else {
        for (int row = 0; row < list_->count(); ++row) {
            SPrmGroupEntry& entry =
                m_Entries[static_cast<std::size_t>(rowEntry_[static_cast<std::size_t>(row)])];
            entry.bSelected = list_->item(row)->checkState() == Qt::Checked ? 1 : 0;
        }
    }
    done(platqt::IDOK);
}

// Either pointer may be null to leave that part out. The array belongs to the dialog, so the
// pointer must not be used after the dialog is gone.
void CPrmMaruMSelectFuncDlg::GetEntries(int* all, SPrmGroupEntry** entries) {
    if (all != nullptr) {
        *all = m_bAllGroups;
    }
    if (entries != nullptr) {
        *entries = m_Entries.data();
    }
}
