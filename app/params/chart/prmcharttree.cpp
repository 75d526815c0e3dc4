// The category tree of the function-code page: the group list, the items and what a click on one shows.
#include "framework/vantrexapp.h"
#include "ids/stringids.h"
#include "params/chart/prmchartedit.h"
#include "params/document/prmeditdoc.h"
#include "platform/qt/resourcetext.h"

#include <algorithm>
#include <QTreeWidget>

using namespace drovane;

namespace {

constexpr std::string_view kChineseTag = "CHS";
constexpr int kSlotRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kArgumentRole = Qt::UserRole + 2;

} // namespace

QTreeWidgetItem* CPrmChartEditPage::treeItem(int slot) const {
    return slot >= 0 && slot < static_cast<int>(m_treeSlots.size())
               ? m_treeSlots[static_cast<std::size_t>(slot)]
               : nullptr;
}

int CPrmChartEditPage::BuildGroupList() {
    const CPrmDataSet* set = dataSet();
    m_groupList = set != nullptr ? chart::BuildGroupList(*set) : std::vector<SPrmChartGroup>{};
    // The document keeps its own count of groups (the set's runs, as the transfers count them); only the
    // options it copies follow the list, as far as there are options.
    if (CPrmEditDoc* doc = document(); doc != nullptr && set != nullptr) {
        const auto copied = std::min<std::size_t>(m_groupList.size(), CPrmEditDoc::kGroupCount);
        std::copy_n(std::begin(set->nGroupOption), copied, doc->m_nGroupFlags.begin());
    }
    return static_cast<int>(m_groupList.size());
}

void CPrmChartEditPage::BuildCategoryTree() {
    m_bTreeLock = 1;
    m_nGroupCount = BuildGroupList();
    m_tree->hide();
    m_tree->clear();
    // The old items are gone: a click on the new tree is never taken for the last one.
    m_nLastSlot = -1;
    const chart::TreeTexts texts{[](std::uint32_t id) { return platqt::loadString(id); },
                                 platqt::loadString(kIdsLanguageTag) == kChineseTag};
    const chart::TreePlan plan = chart::planCategoryTree(m_groupList, theApp.GetSelectedModel(), texts);
    m_treeSlots.assign(static_cast<std::size_t>(plan.slotCount), nullptr);
    for (const chart::TreeItem& item : plan.items) {
        QTreeWidgetItem* parent = item.parent < 0 ? nullptr : treeItem(item.parent);
        auto* made = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        made->setText(0, QString::fromStdString(item.text));
        made->setData(0, kSlotRole, item.slot);
        made->setData(0, kKindRole, item.filterKind);
        made->setData(0, kArgumentRole, item.filterArgument);
        m_treeSlots[static_cast<std::size_t>(item.slot)] = made;
    }
    m_nDifferSlot = plan.differSlot;
    m_nCustomSlot = plan.customSlot;
    m_nLettersSlot = plan.lettersSlot;
    m_nCompareSlot = plan.compareSlot;
    m_nFindSlot = plan.findSlot;
    m_bTreeLock = 0;
    if (QTreeWidgetItem* root = treeItem(0)) {
        root->setExpanded(true);
        for (int i = 0; i < root->childCount(); ++i) {
            root->child(i)->setExpanded(true);
        }
    }
    m_tree->show();
}

void CPrmChartEditPage::OnTreeSelect(QTreeWidgetItem* item) {
    m_nSelectionKind = 0;
    if (m_bTreeLock != 0) {
        return;
    }
    m_bBusy = 1;
    const int slot = item != nullptr ? item->data(0, kSlotRole).toInt() : -1;
    if (item == nullptr || treeItem(slot) != item || slot == m_nLastSlot) {
        m_bBusy = 0;
        return;
    }
    FillGrid(item->data(0, kKindRole).toInt(), item->data(0, kArgumentRole).toInt(), 0);
    m_nSelectedSlot = slot;
    m_nSelectionKind = slot == 0 || slot == 1 ? 0 : (slot == m_nCompareSlot ? 2 : 1);
    m_nLastSlot = slot;
    m_strSavedItemText = item->text(0).toStdString();
    m_bBusy = 0;
    showCurrentCode();
}

void CPrmChartEditPage::RebuildTreeKeepSelection() {
    const SPrdFnc_Data* saved = recordOfRow(m_nSavedRow);
    const int code = saved != nullptr ? saved->nIndex : -1;
    // The text of the item clicked last, kept at the click: a rebuild has forgotten the item itself.
    const bool clicked = !m_strSavedItemText.empty();
    BuildCategoryTree();
    if (clicked) {
        const auto found =
            std::find_if(m_treeSlots.begin(), m_treeSlots.end(), [this](const QTreeWidgetItem* i) {
                return i != nullptr && i->text(0).toStdString() == m_strSavedItemText;
            });
        if (found != m_treeSlots.end()) {
            m_tree->setCurrentItem(*found);
        }
    }
    FillGrid(m_nLastKind, m_nLastArgument, 1);
    m_bInitialized = 1;
    m_nCurrentCode = code;
}
