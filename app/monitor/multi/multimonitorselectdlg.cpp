/*
 * Lets the user tick which items are shown and stores the ticks in the settings of one model kind.
 * SetModelKind has to come before OnInitDialog, which loads the items and fills the list; accept
 * writes the ticks back against those same items. GetItemCount and GetItem load the settings
 * afresh on each call and do not use the list.
 */
#include "monitor/multi/multimonitorselectdlg.h"

#include "platform/qt/controlid.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CMultiMonitorSelectDlg::CMultiMonitorSelectDlg(QWidget* parent) : QDialog(parent) {}

CMultiMonitorSelectDlg::~CMultiMonitorSelectDlg() = default;

int CMultiMonitorSelectDlg::GetItemCount() const {
    return static_cast<int>(drovane::loadMultiMonitorItems(m_nModelKind).size());
}

bool CMultiMonitorSelectDlg::GetItem(int index, drovane::MultiMonitorItem* item) const {
    const auto items = drovane::loadMultiMonitorItems(m_nModelKind);
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return false;
    }
    // A null item is allowed and makes the call a plain test of whether the index exists.
    if (item != nullptr) {
        *item = items[static_cast<std::size_t>(index)];
    }
    return true;
}

void CMultiMonitorSelectDlg::OnInitDialog() {
    setWindowTitle(platqt::dialogText(kTemplateId, 0));
    auto* layout = new QVBoxLayout(this);
    m_pList = new QListWidget(this);
    platqt::setControlId(m_pList, kListId);
    layout->addWidget(m_pList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(platqt::dialogText(kTemplateId, 1));
    buttons->button(QDialogButtonBox::Cancel)->setText(platqt::dialogText(kTemplateId, 2));
    connect(buttons, &QDialogButtonBox::accepted, this, &CMultiMonitorSelectDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMultiMonitorSelectDlg::reject);
    layout->addWidget(buttons);

    // Kept until accept, so the ticks are saved against the items the list was built from.
    items_ = drovane::loadMultiMonitorItems(m_nModelKind);
    m_nItemCount = static_cast<int>(items_.size());
    for (const drovane::MultiMonitorItem& item : items_) {
        // Items not offered get no entry, so a list row is not an item index: 22 items with 2 not
        // offered make 20 rows.
        if (item.offered()) {
            auto* entry = new QListWidgetItem(QString::fromStdString(item.name), m_pList);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            // Any check value other than 1 shows as unticked.
            entry->setCheckState(item.check == 1 ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void CMultiMonitorSelectDlg::accept() {
    // One entry per list row, in list order, so it covers the offered items only.
    std::vector<bool> checks;
    for (int i = 0; i < m_pList->count(); ++i) {
        checks.push_back(m_pList->item(i)->checkState() == Qt::Checked);
    }
    drovane::saveMultiMonitorChecks(m_nModelKind, items_, checks);
    QDialog::accept();
}
