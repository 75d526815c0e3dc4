// Value editing on the function-code page: the current code's value in the value box, its text and
// reading, and the commit of a value into the set with the refresh of its row and of the codes it decides
// for. The value rules are those of the value dialog (prmvaluerules.h).
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/edit.h"
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "messages/messages.h"
#include "params/chart/prmchartedit.h"
#include "params/chart/prmfunccodesetvaldlg.h"
#include "params/chart/prmrecord.h"
#include "params/chart/prmvaluerules.h"
#include "params/document/prmeditdoc.h"
#include "params/document/prmeditview.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/grid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "ui/controls/editbox.h"

#include <QLineEdit>
#include <QTreeWidget>

using namespace drovane;

namespace {

// Holds a flag at 0 while the page writes its own cells, and puts it back.
class HeldAtZero {
public:
    explicit HeldAtZero(int& flag) : flag_(flag), was_(flag) { flag_ = 0; }
    HeldAtZero(const HeldAtZero&) = delete;
    HeldAtZero& operator=(const HeldAtZero&) = delete;
    ~HeldAtZero() { flag_ = was_; }

private:
    int& flag_;
    int was_;
};

} // namespace

bool CPrmChartEditPage::LoadEditValue() {
    const SPrdFnc_Data* rec = recordOfRow(m_nCurrentCode);
    if (rec != nullptr) {
        m_dEditValue = rec->dValue;
    }
    m_nValueBoxCode = rec != nullptr ? m_nCurrentCode : 0;
    if (m_valueBox != nullptr) {
        m_valueBox->setText(QString::fromStdString(rec != nullptr ? FormatEditValue() : std::string()));
    }
    return rec != nullptr;
}

std::string CPrmChartEditPage::FormatEditValue() const {
    const SPrdFnc_Data* rec = recordOfRow(m_nCurrentCode);
    const CPrmDataSet* set = dataSet();
    if (rec == nullptr || set == nullptr) {
        return {};
    }
    return formatValueText(*rec, m_dEditValue, valueScaleOf(*set));
}

double CPrmChartEditPage::ParseValueText(double value) const {
    const SPrdFnc_Data* rec = recordOfRow(m_nCurrentCode);
    const CPrmDataSet* set = dataSet();
    if (rec == nullptr || set == nullptr) {
        return value;
    }
    return roundToShown(*rec, value, valueScaleOf(*set));
}

void CPrmChartEditPage::setRowText(int row, int col, const std::string& text) {
    m_grid->setTextMatrix(row, col, text);
    if (row >= 0 && row < static_cast<int>(m_rowTexts.size())) {
        m_rowTexts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    }
}

void CPrmChartEditPage::CommitEditValue() {
    CPrmEditDoc* doc = document();
    CPrmDataSet* set = dataSet();
    if (m_pCurRecord == nullptr || doc == nullptr || set == nullptr || m_grid == nullptr) {
        return;
    }
    m_nCurrentCode = m_pCurRecord->nIndex;
    const int code = m_nCurrentCode;
    // A code the set may not write (read-only) is left as it is, without a word.
    if (srvPrd_Fnc_Chk(set, code) != SRVPRD_OK) {
        return;
    }
    // The page's own view hears nothing of the change: the row is written here, once, and the value box
    // follows as it does for a change made elsewhere.
    const int result = doc->SetValue(code, m_dEditValue, m_pView);
    const SPrdFnc_Data& rec = *m_pCurRecord;
    m_dEditValue = rec.dValue;
    const std::string text = FormatEditValue();
    {
        const HeldAtZero quiet(m_bInitialized);
        const bool atDefault = m_dEditValue == rec.dDefault || chart::IsLetterCategory(rec, 0);
        setRowText(code, 1, atDefault ? " " : "*");
        setRowText(code, chart::kValueColumn, text);
        setRowText(code, m_nHexColumn,
                   CPrmDataSet::FormatValue(rec, kFieldWord, set->dN03, set->nInitSet, set->dU98));
        m_grid->setCellForeColor(code, chart::kValueColumn,
                                 m_dEditValue == rec.dRefValue ? chart::kNormalColor : chart::kChangedColor);
    }
    if (result == SRVPRD_OK) {
        refreshValueBox();
    } else {
        // The row shows what the set kept; the box says why the value was not taken.
        ShowMessageStyled(set->GetCodeErrorText(code), platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
    }
}

void CPrmChartEditPage::ApplyEditValue(double value) {
    if (m_pCurRecord == nullptr || m_grid == nullptr) {
        return;
    }
    // Moving the grid to the value cell loads the row's value: the edit value comes after it.
    m_grid->setCol(chart::kValueColumn);
    m_dEditValue = value;
    CommitEditValue();
    CPrmDataSet* set = dataSet();
    if (set == nullptr || srvPrd_Fnc_isInfluenceFunc(m_pCurRecord->szName, set->nModelKind) == 0) {
        return;
    }
    (void)srvPrd_Fnc_Dsp_XChg(set, m_nCurrentCode);
    const bool redraw = m_grid->redraw();
    m_grid->setRedraw(false);
    m_nSavedRow = m_nCurrentCode;
    RebuildTreeKeepSelection();
    m_nCurrentCode = m_nSavedRow;
    m_grid->setRow(m_nSavedRow);
    m_grid->setRedraw(redraw);
}

void CPrmChartEditPage::refreshValueBox() {
    const SPrdFnc_Data* rec = recordOfRow(m_nValueBoxCode);
    const CPrmDataSet* set = dataSet();
    if (m_valueBox == nullptr || rec == nullptr || set == nullptr || m_valueBox->isModified()) {
        return;
    }
    m_valueBox->setText(QString::fromStdString(formatValueText(*rec, rec->dValue, valueScaleOf(*set))));
}

void CPrmChartEditPage::wireValueBox() {
    connect(m_valueBox, &QLineEdit::editingFinished, this, [this] { commitValueBox(); });
}

void CPrmChartEditPage::commitValueBox() {
    if (m_bInitialized == 0 || m_nValueBoxCode <= 0 || !m_valueBox->isModified()) {
        return;
    }
    SPrdFnc_Data* rec = recordOfRow(m_nValueBoxCode);
    if (rec == nullptr) {
        return;
    }
    const std::string typed = m_valueBox->text().toStdString();
    m_nCurrentCode = m_nValueBoxCode;
    const std::optional<double> value = acceptValueText(*rec, typed);
    // The box shows the code's value again before any message takes the focus from it.
    LoadEditValue();
    if (!value) {
        ShowMessageStyled(platqt::loadString(kIdsValueRefused), platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
        return;
    }
    m_pCurRecord = rec;
    ApplyEditValue(*value);
    // The page follows the grid again: the click that took the focus may have moved it on.
    m_nCurrentCode = m_grid->row();
    LoadEditValue();
}

void CPrmChartEditPage::editInDialog(int row, bool rounded) {
    CPrmFuncCodeSetValDlg dlg(this, dataSet(), m_pCurRecord, document());
    if (dlg.exec() != platqt::IDOK) {
        return;
    }
    m_nUndoRow = row;
    m_dUndoValue = m_pCurRecord->dValue;
    std::string text;
    double value = 0;
    dlg.GetResult(&text, &value);
    setRowText(row, chart::kValueColumn, text);
    ApplyEditValue(rounded ? ParseValueText(value) : value);
}

void CPrmChartEditPage::EditValueInDialog() {
    if (m_pCurRecord == nullptr) {
        return;
    }
    m_nCurrentCode = m_pCurRecord->nIndex;
    if (m_pCurRecord->nEditKind == 1 || m_pCurRecord->nEditKind == 2) {
        editInDialog(m_nCurrentCode, true);
    }
    LoadEditValue();
}

void CPrmChartEditPage::OnEditValue() {
    if (m_grid == nullptr) {
        return;
    }
    const int r = m_grid->row();
    const bool redraw = m_grid->redraw();
    m_grid->setRedraw(false);
    m_pCurRecord = recordOfRow(r);
    showCodeBoxes(r);
    if (m_pCurRecord != nullptr) {
        if (m_pCurRecord->bReadOnly == 0 && m_pCurRecord->nEditKind == 1) {
            // A code chosen from a list is edited in its cell: the grid goes there, no dialog opens.
            m_grid->setRow(r);
            m_grid->setCol(chart::kValueColumn);
        } else if (m_pCurRecord->bReadOnly == 0 && m_pCurRecord->nEditKind == 2) {
            // The value goes in as the dialog gives it, not rounded as from the grid.
            editInDialog(r, false);
            LoadEditValue();
        }
    }
    m_grid->setRedraw(redraw);
}

void CPrmChartEditPage::OnSetDefault() {
    CPrmDataSet* set = dataSet();
    const int code = m_nCurrentCode;
    if (set == nullptr || m_grid == nullptr || code < 1 || recordOfRow(code) == nullptr ||
        m_grid->rowSel() != code) {
        (void)platqt::frameworkMessageBox(platqt::loadString(kIdsSelectCodeFirst), platqt::MB_OK);
        return;
    }
    m_pCurRecord = recordOfRow(code);
    m_nUndoRow = code;
    m_dUndoValue = m_pCurRecord->dValue;
    if (srvPrd_Para_Dat_Init(set, code) != SRVPRD_OK) {
        ShowMessageStyled(set->GetCodeErrorText(code), platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
        return;
    }
    m_dEditValue = m_pCurRecord->dDefault;
    ApplyEditValue(m_dEditValue);
    setRowText(code, 1, " ");
    if (m_tree != nullptr && m_tree->currentItem() != nullptr &&
        m_tree->currentItem() == treeItem(m_nDifferSlot)) {
        SetCurrentRow(0);
        FillGrid(chart::kFilterDiffers, 0, 0);
    }
}

bool CPrmChartEditPage::ValidateGridValue(const std::string& text) {
    const int row = m_grid != nullptr ? m_grid->row() : 0;
    SPrdFnc_Data* rec = recordOfRow(row);
    if (rec == nullptr) {
        return false;
    }
    m_nCurrentCode = row;
    const std::optional<double> value = acceptValueText(*rec, text);
    if (!value) {
        ShowMessageStyled(platqt::loadString(kIdsCellRefused), platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
        setRowText(row, chart::kValueColumn, FormatEditValue());
        return false;
    }
    m_pCurRecord = rec;
    ApplyEditValue(*value);
    return true;
}

void CPrmChartEditPage::UndoLastEdit() {
    SPrdFnc_Data* rec = recordOfRow(m_nUndoRow);
    if (rec == nullptr || m_grid == nullptr) {
        return;
    }
    SetCurrentRow(m_nUndoRow);
    m_grid->setCol(chart::kValueColumn);
    m_nCurrentCode = m_nUndoRow;
    LoadEditValue();
    m_pCurRecord = rec;
    ApplyEditValue(m_dUndoValue);
    m_nUndoRow = 0;
}

bool CPrmChartEditPage::OnEditCommand(unsigned id) {
    switch (id) {
    case kIdcChartEdit:
        OnEditValue();
        return true;
    case kIdcChartSetDefault:
        OnSetDefault();
        return true;
    default:
        return false;
    }
}
