/*
 * Lets the user tick the optional columns and keeps the choice in the settings file. Row k of the
 * list, m_strItems[k] and bit k of the mask belong together throughout. OnInitDialog turns the
 * stored mask into check marks and accept turns the marks into a new mask. The file is the link to
 * the page: IsColumnShown reads it rather than this object's copy.
 */
#include "params/chart/prmitemlist.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

using namespace drovane;

CPrmItemList::CPrmItemList(QWidget* parent, CPrmDataSet* dataSet)
    : QDialog(parent), m_pDataSet(dataSet),
      list_(platqt::withControlId(new QListWidget(this), kIdcCheckList)) {
    // The order of these ids fixes the bit of each item; reordering them would give stored masks
    // another meaning.
    for (const std::uint32_t id : kIdsColumnItems) {
        m_strItems.push_back(platqt::loadString(id));
    }
    m_nItemCount = static_cast<int>(m_strItems.size());
    setWindowTitle(platqt::dialogText(kIddColumnList, 0));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(platqt::okCancelButtons(this, kIddColumnList));
    setMinimumSize(260, 330);
}

CPrmItemList::~CPrmItemList() = default;

bool CPrmItemList::OnInitDialog() {
    m_nCheckMask = readColumnMask();
    // exec may run more than once on one dialog, and without this the items would be added again.
    list_->clear();
    for (int k = 0; k < m_nItemCount; ++k) {
        // Passing list_ to the constructor appends the item and makes the list its owner.
        auto* item =
            new QListWidgetItem(QString::fromStdString(m_strItems[static_cast<std::size_t>(k)]), list_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(((m_nCheckMask >> k) & 1UL) != 0 ? Qt::Checked : Qt::Unchecked);
    }
    return true;
}

int CPrmItemList::exec() {
    OnInitDialog();
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void CPrmItemList::accept() {
    // The mask is built from zero, so bits beyond the items are dropped: 13 checked items store
    // 0x1fff even if every bit was set before.
    unsigned long mask = 0;
    for (int k = 0; k < list_->count(); ++k) {
        if (list_->item(k)->checkState() == Qt::Checked) {
            mask |= 1UL << k;
        }
    }
    m_nCheckMask = mask;
    // The page reads the choice back from the file: a choice not stored would be dropped unseen.
    if (!writeColumnMask(mask)) {
        (void)platqt::frameworkMessageBox(platqt::loadString(kIdsFileNotWritten), platqt::MB_ICONEXCLAMATION);
        // Ending with IDCANCEL tells the caller that there is no new choice to read.
        done(platqt::IDCANCEL);
        return;
    }
    done(platqt::IDOK);
}

bool CPrmItemList::IsColumnShown(int first, int column) const {
    // The stored mask is read on each call, so check marks not yet confirmed with OK have no
    // effect.
    return isColumnShown(readColumnMask(), first, column, m_nItemCount);
}
