// The function-code page's lists: codes into and out of the three custom lists, the column list and the
// function groups selected for transfer.
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "params/chart/prmchartedit.h"
#include "params/chart/prmcustomlists.h"
#include "params/chart/prmitemlist.h"
#include "params/chart/prmmarumselectfuncdlg.h"
#include "params/document/prmeditdoc.h"
#include "platform/qt/grid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"

#include <algorithm>
#include <array>
#include <QTreeWidget>
#include <span>

using namespace drovane;

namespace {

constexpr int kListCount = 3;
constexpr std::array<std::uint32_t, kListCount> kListNames = {kIdsChartList1, kIdsChartList2, kIdsChartList3};

std::span<SPrdGrp_Data> customLists(CPrmDataSet& set) {
    return {set.GetItemList(), static_cast<std::size_t>(CPrmDataSet::kItemListSize)};
}

} // namespace

bool CPrmChartEditPage::OnListCommand(unsigned id) {
    switch (id) {
    case kIdmChartAddList1:
        AddToCustomList(0);
        return true;
    case kIdmChartAddList2:
        AddToCustomList(1);
        return true;
    case kIdmChartAddList3:
        AddToCustomList(2);
        return true;
    case kIdmChartRemoveList:
        RemoveFromCustomList();
        return true;
    case kIdcChartColumns:
        OnColumnList();
        return true;
    case kIdcChartGroupDialog:
        OnSelectGroups();
        return true;
    default:
        return false;
    }
}

void CPrmChartEditPage::AddToCustomList(int list) {
    if (list < 0 || list >= kListCount) {
        return;
    }
    // While the tree shows the lists themselves, a code added would not show where it went.
    const QTreeWidgetItem* selected = m_tree != nullptr ? m_tree->currentItem() : nullptr;
    for (int slot = m_nCustomSlot; slot <= m_nCustomSlot + kListCount; ++slot) {
        if (selected != nullptr && selected == treeItem(slot)) {
            return;
        }
    }
    CPrmDataSet* set = dataSet();
    const SPrdFnc_Data* rec = recordOfRow(m_nCurrentCode);
    if (m_nCurrentCode <= 0 || set == nullptr || set->GetItemList() == nullptr || rec == nullptr ||
        GetCustomListOf(m_nCurrentCode) >= 0) {
        return;
    }
    const std::string name = platqt::loadString(kListNames[static_cast<std::size_t>(list)]);
    if (addToCustomList(customLists(*set), rec->nIndex, name)) {
        document()->SetModifiedFlag(true);
    }
}

void CPrmChartEditPage::RemoveFromCustomList() {
    const int list = GetCustomListOf(m_nCurrentCode);
    if (list < 0 || list >= kListCount) {
        return;
    }
    CPrmDataSet* set = dataSet();
    const SPrdFnc_Data* rec = recordOfRow(m_nCurrentCode);
    if (m_nCurrentCode <= 0 || set == nullptr || rec == nullptr) {
        return;
    }
    if (removeFromCustomList(customLists(*set), rec->nIndex)) {
        document()->SetModifiedFlag(true);
    }
    // A list the tree shows loses the row: the filter runs again and no code stays current.
    const QTreeWidgetItem* selected = m_tree != nullptr ? m_tree->currentItem() : nullptr;
    if (selected == nullptr) {
        return;
    }
    for (int shown = -1; shown < kListCount; ++shown) {
        if (selected == treeItem(m_nCustomSlot + 1 + shown)) {
            FillGrid(chart::kFilterCustom, shown, 0);
            clearBoxes();
            m_nCurrentCode = 0;
            return;
        }
    }
}

void CPrmChartEditPage::OnColumnList() {
    CPrmItemList columns(this, dataSet());
    if (columns.exec() == platqt::IDOK) {
        SetCompareLayout(false);
    }
}

void CPrmChartEditPage::OnSelectGroups() {
    CPrmEditDoc* doc = document();
    CPrmDataSet* set = dataSet();
    if (doc == nullptr || set == nullptr || m_grid == nullptr) {
        return;
    }
    m_grid->setRedraw(false);
    CPrmMaruMSelectFuncDlg groups(this, doc);
    SPrmGroupEntry* entries = nullptr;
    groups.GetEntries(nullptr, &entries);
    groups.m_bAllGroups = doc->m_bAllGroups;
    // The document's options are numbered as the dialog's entries, and there are never more than 30.
    const int count = std::clamp(doc->m_nGroupCount, 0, kGroupEntryCount);
    for (int j = 0; j < count; ++j) {
        entries[j].bSelected = doc->m_nGroupFlags[static_cast<std::size_t>(j)];
    }
    if (groups.exec() == platqt::IDOK) {
        const auto flagsBefore = doc->m_nGroupFlags;
        const int allBefore = doc->m_bAllGroups;
        groups.GetEntries(&doc->m_bAllGroups, &entries);
        // Every entry the dialog offered comes back: a document made before any group choice counts
        // none, and copying back only its own count would drop what the user just chose.
        const int offered = std::clamp(groups.m_nEntryCount, 0, kGroupEntryCount);
        doc->m_nGroupCount = offered;
        applyGroupSelection(*set, doc->m_nGroupFlags,
                            std::span<const SPrmGroupEntry, kGroupEntryCount>(entries, kGroupEntryCount),
                            offered);
        if (doc->m_nGroupFlags != flagsBefore || doc->m_bAllGroups != allBefore) {
            doc->SetModifiedFlag(true);
        }
    }
    m_grid->setRedraw(true);
}
