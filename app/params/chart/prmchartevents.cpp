// The grid's events, the buttons of the function-code page and the services the view asks of it.
#include "ids/commandids.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "params/chart/prmchartedit.h"
#include "params/document/fncwrtsel.h"
#include "params/document/prmeditdoc.h"
#include "params/document/prmeditview.h"
#include "params/info/prminfowindow.h"
#include "platform/qt/controlid.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/grid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/waitcursor.h"
#include "ui/controls/editbox.h"

#include <QMenu>
#include <QPushButton>

using namespace drovane;

namespace {

// Turns button commands, grid events and the view's requests into work on the current code. A
// command is done here, passed to the view, or offered to the edit, list and base handlers in that
// order. The grid handlers do nothing until m_bGridReady is set. They take the grid row as the
// code number and set m_nCurrentCode or m_pCurRecord, which the edit methods read next. Changes
// made by a drive read or another window arrive through AfterDriveRead and OnCodeChanged.
constexpr int kTitleColumn = 3;

} // namespace

bool CPrmChartEditPage::OnCommand(unsigned id) {
    switch (id) {
    case kInitGridCommand:
        OnInitGrid();
        return true;
    case kIdcChartRead:
        sendToView(kIdReadDrive);
        return true;
    case kIdcChartWrite:
        OnWriteButton();
        return true;
    case kIdcChartInitialize:
        sendToView(kIdInitializeDrive);
        return true;
    case kIdcChartCompare:
        sendToView(kIdCompare);
        return true;
    case kIdcChartFind:
        sendToView(kIdFindCode);
        return true;
    case kIdcChartPrint:
        sendToView(platqt::kIdFilePrint);
        return true;
    case kIdcChartGroups:
        // No case here takes this id, so the second call goes down the default chain and the
        // button acts like the dialog command.
        return OnCommand(kIdcChartGroupDialog);
    case kIdcChartInfo:
        OnShowInfo();
        return true;
    default:
        // The chain stops at the first handler that returns true, so the base page sees only what
        // the edit and list handlers left.
        return OnEditCommand(id) || OnListCommand(id) || CUieScalablePage::OnCommand(id);
    }
}

void CPrmChartEditPage::OnGridMouseDown(int button, int /*shift*/, int x, int y) {
    if (m_bGridReady == 0 || button != platqt::Grid::kButtonRight) {
        return;
    }
    const int r = m_grid->mouseRow();
    if (r <= 0 || r >= m_grid->rows()) {
        return;
    }
    m_grid->setCol(m_grid->mouseCol());
    m_grid->setRow(r);
    const SPrdFnc_Data* rec = recordOfRow(r);
    if (rec == nullptr) {
        return;
    }
    // The menu commands work on m_nCurrentCode, and OnSetDefault refuses to run unless it equals
    // the grid's selected row, so both are moved to the clicked row before the menu opens.
    m_nCurrentCode = rec->nIndex;
    // popup() returns at once, so the menu is a member that outlives this method; the next right
    // click replaces it.
    m_pPopupMenu = std::make_unique<QMenu>(this);
    auto add = [this](unsigned id, std::uint32_t text) {
        QAction* action = m_pPopupMenu->addAction(platqt::stringText(text));
        action->setData(id);
        // The id is captured by value because the action fires after this method has returned.
        connect(action, &QAction::triggered, this, [this, id] { (void)OnCommand(id); });
        return action;
    };
    add(kIdcChartSetDefault, kIdsChartMenuDefault);
    m_pPopupMenu->addSeparator();
    // GetCustomListOf is negative for a code in no list. A listed code can only be removed here,
    // and the three add entries come back once it is.
    const bool listed = GetCustomListOf(rec->nIndex) >= 0;
    add(kIdmChartAddList1, kIdsChartList1)->setEnabled(!listed);
    add(kIdmChartAddList2, kIdsChartList2)->setEnabled(!listed);
    add(kIdmChartAddList3, kIdsChartList3)->setEnabled(!listed);
    add(kIdmChartRemoveList, kIdsChartMenuRemove)->setEnabled(listed);
    m_pPopupMenu->popup(m_grid->mapToGlobal(QPoint(x, y)));
}

void CPrmChartEditPage::OnGridRowColChange() {
    if (m_bGridReady == 0) {
        return;
    }
    m_nCurrentCode = m_grid->row();
    if (const SPrdFnc_Data* rec = recordOfRow(m_nCurrentCode)) {
        showCodeInfo(rec->nIndex);
        showCurrentCode();
    } else {
        // A row without a record, such as the title row, only updates the boxes.
        showCodeBoxes(m_nCurrentCode);
    }
}

void CPrmChartEditPage::OnGridDblClick() {
    if (m_bGridReady == 0) {
        return;
    }
    const int c = m_grid->col();
    m_pCurRecord = recordOfRow(m_grid->row());
    if (m_pCurRecord == nullptr) {
        return;
    }
    if (prmInfoWindow() != nullptr) {
        showCodeInfo(m_pCurRecord->nIndex);
        if (c == kTitleColumn) {
            OnShowInfo();
        }
    }
    // EditValueInDialog loads the edit value itself, so this branch returns early; a read-only
    // value opens no dialog.
    if (c == chart::kValueColumn) {
        if (m_pCurRecord->bReadOnly == 0) {
            EditValueInDialog();
        }
        return;
    }
    LoadEditValue();
}

void CPrmChartEditPage::OnWriteButton() {
    m_grid->setRedraw(false);
    if (!m_writeSel) {
        m_writeSel = std::make_unique<CfncWrtSel>(this);
    }
    const int answer = m_writeSel->exec();
    // Redraw comes back whatever the answer, and before the write shows its own progress.
    m_grid->setRedraw(true);
    if (answer == platqt::IDOK) {
        if (m_pView != nullptr) {
            // The view gets the reread choice before the write command it belongs to.
            m_pView->SetRereadFlag(m_writeSel->m_bReread);
        }
        sendToView(m_writeSel->writeCommand());
    }
}

void CPrmChartEditPage::OnShowInfo() {
    if (m_nCurrentCode > 0 && m_grid != nullptr && m_nCurrentCode <= m_grid->rows()) {
        if (PrmInfoWindow* info = prmInfoWindow()) {
            info->ShowCode(m_nCurrentCode, dataSet());
            info->showWindow();
        }
        return;
    }
    (void)platqt::frameworkMessageBox(platqt::loadString(kIdsChartNoCode), platqt::MB_ICONEXCLAMATION);
}

PrmTreeState CPrmChartEditPage::GetTreeState() const {
    // The page keeps no print choice: never paged.
    return {0, m_nSelectionKind};
}

void CPrmChartEditPage::AfterDriveRead() {
    if (dataSet() == nullptr || m_grid == nullptr) {
        return;
    }
    const platqt::WaitCursor wait;
    if (m_nCurrentCode > 0) {
        // m_dEditValue is a copy of the record's value, so it is taken again after the read. The
        // value box follows below, unless the user has typed in it.
        if (const SPrdFnc_Data* rec = document()->GetRecord(m_nCurrentCode)) {
            m_dEditValue = rec->dValue;
        }
    }
    RebuildTreeKeepSelection();
    refreshValueBox();
}

void CPrmChartEditPage::FocusValueEdit() {
    if (m_valueBox == nullptr) {
        return;
    }
    m_valueBox->setFocus();
    m_valueBox->selectAll();
}

void CPrmChartEditPage::OnCodeChanged(int index, int refill) {
    SPrdFnc_Data* rec = recordOfRow(index);
    const CPrmDataSet* set = dataSet();
    if (rec == nullptr || set == nullptr || m_grid == nullptr) {
        return;
    }
    // A refill writes the whole row and its map entry again; without it only column 1, the value
    // and the hex cell are rewritten.
    if (refill != 0) {
        FillRow(rec, index);
        refreshValueBox();
        return;
    }
    // Another window changed the value: its cells follow, scaled by the set's own n03, u97 and u98.
    const chart::RowTexts texts = chart::rowTexts(*rec, set->dN03, set->nInitSet, set->dU98, {});
    // Grid and m_rowTexts are written together, because MatchesFind searches m_rowTexts and would
    // otherwise go on finding the old value.
    for (const int col : {1, chart::kValueColumn, chart::kHexColumn}) {
        const auto c = static_cast<std::size_t>(col);
        m_grid->setTextMatrix(index, col, texts[c]);
        if (index < static_cast<int>(m_rowTexts.size())) {
            m_rowTexts[static_cast<std::size_t>(index)][c] = texts[c];
        }
    }
    m_grid->setCellForeColor(index, chart::kValueColumn, chart::valueColor(*rec));
    refreshValueBox();
}

void CPrmChartEditPage::EnableWriteButton(bool enable) {
    if (auto* button = platqt::findControl<QPushButton>(this, kIdcChartInitialize)) {
        button->setEnabled(enable);
    }
}
