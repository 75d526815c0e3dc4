// The grid of the function-code page: its columns, the rows of the codes and the filters that hide them.
#include "ids/stringids.h"
#include "params/chart/prmchartedit.h"
#include "params/chart/prmcolumnmask.h"
#include "params/document/prmeditdoc.h"
#include "params/document/prmeditview.h"
#include "params/info/prminfowindow.h"
#include "platform/paths.h"
#include "platform/qt/grid.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/waitcursor.h"
#include "platform/resourcelibrary.h"

#include <algorithm>
#include <QSignalBlocker>

using namespace drovane;

namespace {

// Keeps one grid row per code, with code i in row i and the titles in row 0, so row and code
// numbers are interchangeable. RefreshRows sizes the grid and fills the rows; FillGrid then
// applies a filter by setting row heights to 0, never by removing rows. m_rowMap and m_rowTexts
// hold the record and the cell texts under the same row number, and FillRow keeps both in step
// with the grid. Columns are hidden in the same way, by width 0.
constexpr int kInitialColumns = 37;
constexpr int kLastOptionalColumn = 35;
constexpr int kTitleRowTwips = 280;

// Switches the grid's redraw off for a bulk change and back to what it was.
class RedrawOff {
public:
    // The old state is read before the body switches redraw off. Nested guards therefore restore
    // off, and only the outermost one can switch redraw on again.
    explicit RedrawOff(platqt::Grid& grid) : grid_(grid), was_(grid.redraw()) { grid_.setRedraw(false); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;
    ~RedrawOff() { grid_.setRedraw(was_); }

private:
    platqt::Grid& grid_;
    bool was_;
};

// A string of the library in use and of both editions in the program folder: a custom list saved in the
// other language keeps its list.
std::vector<std::string> editionStrings(std::uint32_t id) {
    std::vector<std::string> texts{platqt::loadString(id)};
    for (const char* edition : {"resENG.DLL", "resCHS.DLL"}) {
        plat::ResourceLibrary library;
        // An edition that cannot be opened adds no text; the string of the library in use is
        // already in the list.
        if (library.open(plat::resolveNoCase(plat::programFolder(), edition))) {
            texts.emplace_back(library.string(id));
        }
    }
    std::erase_if(texts, [](const std::string& t) { return t.empty(); });
    return texts;
}

const chart::RowTexts& noTexts() {
    // Static, because rowTexts returns a reference to it that must outlive the call.
    static const chart::RowTexts none;
    return none;
}

} // namespace

// A row out of range gives empty texts instead of failing. The reference points into m_rowTexts
// and does not survive RefreshRows, which assigns that vector anew.
const chart::RowTexts& CPrmChartEditPage::rowTexts(int row) const {
    return row >= 0 && row < static_cast<int>(m_rowTexts.size()) ? m_rowTexts[static_cast<std::size_t>(row)]
                                                                 : noTexts();
}

void CPrmChartEditPage::OnInitGrid() {
    ensureCreated();
    const platqt::WaitCursor wait;
    // While this is 0, commitValueBox ignores the value box, so nothing is committed into a page
    // that is still being built.
    m_bInitialized = 0;
    m_strSearch.clear();
    m_grid->setAllowUserResizing(true);
    m_grid->setCols(kInitialColumns);
    m_grid->setRows(1);
    m_grid->setColWidth(0, 0);
    if (dataSet() != nullptr) {
        m_grid->setCols(chart::kColumns);
        m_grid->setFormatString(platqt::loadString(kIdsChartFormat));
        m_grid->setRowHeight(0, kTitleRowTwips);
        m_grid->setColWidth(0, 0);
        m_columnWidths.clear();
        // The widths are recorded before applyOptionalColumns sets some to 0; it needs them later
        // to bring a hidden column back.
        for (int col = 0; col < chart::kColumns; ++col) {
            m_columnWidths.push_back(m_grid->colWidth(col));
        }
        applyOptionalColumns();
    }
    m_grid->setColWidth(chart::kCompareColumn, 0);
    BuildCategoryTree();
    // The cells must be filled before FillGrid below, which is called without refill and so only
    // shows and hides rows.
    RefreshRows();
    m_bGridReady = 1;
    FillGrid(chart::kFilterAll, 0, 0);
    // Looked up after FillGrid, since that call may move the current row to the first listed code.
    m_pCurRecord = recordOfRow(m_nCurrentCode);
    m_bInitialized = 1;
}

void CPrmChartEditPage::RefreshView() {
    if (m_grid == nullptr) {
        return;
    }
    RefreshRows();
    BuildCategoryTree();
}

void CPrmChartEditPage::RefreshRows() {
    if (m_grid == nullptr) {
        return;
    }
    const CPrmDataSet* set = dataSet();
    const int count = set != nullptr ? kestrom::funcCount(*set) : 0;
    // Resizing and filling must not reach the page as row changes by the user while the map and
    // texts are only partly rebuilt.
    const QSignalBlocker quiet(m_grid);
    const RedrawOff redraw(*m_grid);
    // One row more than there are codes, for the titles: 200 codes give 201 rows, the last being
    // row 200. Without a data set only the title row stays.
    m_grid->setRows(count + 1);
    m_rowTexts.assign(static_cast<std::size_t>(count + 1), chart::RowTexts{});
    // Rows beyond the codes have no record.
    std::fill(m_rowMap.begin(), m_rowMap.end(), nullptr);
    for (int i = 1; i <= count; ++i) {
        FillRow(document()->GetRecord(i), i);
    }
    refreshValueBox();
}

void CPrmChartEditPage::FillRow(SPrdFnc_Data* rec, int row) {
    // m_rowMap has a fixed size, so a row at or beyond kRowMapSize is dropped here before it is
    // used as an index.
    if (rec == nullptr || m_grid == nullptr || row <= 0 || row >= kRowMapSize) {
        return;
    }
    const CPrmDataSet* set = dataSet();
    if (set == nullptr) {
        return;
    }
    m_rowMap[static_cast<std::size_t>(row)] = rec;
    chart::RowTexts texts =
        chart::rowTexts(*rec, set->dN03, set->nInitSet, set->dU98,
                        {platqt::loadString(kIdsChartRunWrite), platqt::loadString(kIdsChartStopWrite)});
    for (int col = 1; col < chart::kColumns; ++col) {
        m_grid->setTextMatrix(row, col, texts[static_cast<std::size_t>(col)]);
    }
    if (row >= static_cast<int>(m_rowTexts.size())) {
        m_rowTexts.resize(static_cast<std::size_t>(row + 1));
    }
    // The texts are moved away, so this has to follow the loop that copies them into the grid.
    m_rowTexts[static_cast<std::size_t>(row)] = std::move(texts);
    m_grid->setCellForeColor(row, chart::kValueColumn, chart::valueColor(*rec));
    m_nHexColumn = chart::kHexColumn;
    // This only hides. A code that is visible gets its height back from showRow, when a filter
    // lists it.
    if (rec->bVisible == 0) {
        m_grid->setRowHeight(row, 0);
    }
}

chart::FilterContext CPrmChartEditPage::filterContext() const {
    const CPrmDataSet* set = dataSet();
    chart::FilterContext context;
    context.customList = [this](const SPrdFnc_Data& rec) { return GetCustomListOf(rec.nIndex); };
    // The table pointer is taken once, when the context is built, so a context serves one fill and
    // should not be kept. Without a view the pointer is null and no code counts as different.
    context.comparedDifferent = [table = m_pView != nullptr ? m_pView->GetRowTable()
                                                            : nullptr](const SPrdFnc_Data& rec) {
        // Codes count from 1 and the table from 0: code 1 reads element 0, and a code past the
        // table's size is not different.
        return table != nullptr && rec.nIndex >= 1 && rec.nIndex <= static_cast<int>(table->size()) &&
               (*table)[static_cast<std::size_t>(rec.nIndex - 1)].nResult == 2;
    };
    context.matchesFind = [this](const SPrdFnc_Data& rec) { return MatchesFind(rec); };
    if (set != nullptr) {
        context.n03 = set->dN03;
        context.u97 = set->nInitSet;
        context.u98 = set->dU98;
    }
    return context;
}

// count is the position among the shown rows, starting at 1, not the row number. The stripes
// follow it so that they alternate across hidden rows: if rows 3, 7 and 12 are shown, their counts
// are 1, 2 and 3, and only row 7 gets kOddRowBack.
void CPrmChartEditPage::showRow(int row, int count) {
    m_grid->setRowHeight(row, chart::kShownRowTwips);
    if (count == 1) {
        m_grid->setTopRow(row);
        m_nFirstShownRow = row;
    }
    m_grid->setRowBackColor(row, 1, chart::kColumns - 1,
                            count % 2 == 0 ? chart::kOddRowBack : chart::kEvenRowBack);
}

void CPrmChartEditPage::FillGrid(int kind, int argument, int refill) {
    // Asking for all codes while all are shown does nothing unless refill is set. The other kinds
    // run again each time, as a new search or comparison can change their result.
    if (m_grid == nullptr || (kind == chart::kFilterAll && m_nLastKind == chart::kFilterAll && refill == 0)) {
        return;
    }
    if (m_bCompareLayout) {
        SetCompareLayout(false);
    }
    const QSignalBlocker quiet(m_grid);
    {
        const RedrawOff redraw(*m_grid);
        const CPrmDataSet* set = dataSet();
        const int count = set != nullptr ? kestrom::funcCount(*set) : 0;
        const chart::FilterContext context = filterContext();
        int shown = 0;
        int first = 0;
        for (int i = 1; i <= count; ++i) {
            SPrdFnc_Data* rec = document()->GetRecord(i);
            rec->bListed = 0;
            // The refill comes before the filter test, so a search looks at the new texts and not
            // at the old ones.
            if (refill != 0) {
                FillRow(rec, i);
            }
            if (!chart::isListed(kind, argument, *rec, context)) {
                m_grid->setRowHeight(i, 0);
                continue;
            }
            rec->bListed = 1;
            showRow(i, ++shown);
            if (shown == 1) {
                first = i;
            }
            if (kind == chart::kFilterCompare) {
                FillCompareCell(i, i);
            }
        }
        if (kind == chart::kFilterCompare) {
            SetCompareLayout(true);
        }
        m_nLastKind = kind;
        m_nLastArgument = argument;
        // first is still 0 when the filter lists nothing; the current row then goes to the title
        // row and no code info is shown.
        SetCurrentRow(first);
        if (first > 0) {
            showCodeInfo(m_nCurrentCode);
        }
    }
}

void CPrmChartEditPage::SetCompareLayout(bool on) {
    if (m_grid == nullptr) {
        return;
    }
    {
        const RedrawOff redraw(*m_grid);
        m_grid->setTextMatrix(0, chart::kValueColumn,
                              platqt::loadString(on ? kIdsChartCompareHead : kIdsChartValueHead));
        m_grid->setColWidth(chart::kCompareColumn, on ? chart::kCompareColumnTwips : 0);
        m_bCompareLayout = on;
    }
    applyOptionalColumns();
}

// code picks the line of the comparison table, counted from 1, and row the grid row to write. A
// line that yields no cell leaves the grid text and dCellValue as they were.
void CPrmChartEditPage::FillCompareCell(int code, int row) {
    const CmpResultTable* table = m_pView != nullptr ? m_pView->GetRowTable() : nullptr;
    SPrdFnc_Data* rec = recordOfRow(row);
    if (table == nullptr || rec == nullptr || code < 1 || code > static_cast<int>(table->size())) {
        return;
    }
    const std::optional<chart::CompareCell> cell =
        chart::compareCell((*table)[static_cast<std::size_t>(code - 1)].strGridLine);
    if (!cell) {
        return;
    }
    m_grid->setTextMatrix(row, chart::kCompareColumn, cell->text);
    rec->dCellValue = cell->value;
}

void CPrmChartEditPage::applyOptionalColumns() {
    const RedrawOff redraw(*m_grid);
    // The column list's stored choice, read once for all columns.
    const unsigned long mask = readColumnMask();
    // The last column to treat, inclusive. With the 37 columns of an empty page this is min(36,
    // 35) = 35, so column 36 is left alone.
    const int last = std::min(m_grid->cols() - 1, kLastOptionalColumn);
    for (int col = chart::kFirstOptionalColumn; col <= last; ++col) {
        const bool shown = isColumnShown(mask, chart::kFirstOptionalColumn, col);
        const auto c = static_cast<std::size_t>(col);
        if (!shown) {
            m_grid->setColWidth(col, 0);
        } else if (m_grid->colWidth(col) == 0 && c < m_columnWidths.size()) {
            // A width the user gave a shown column stays; a hidden one comes back at its own.
            m_grid->setColWidth(col, m_columnWidths[c]);
        }
    }
}

void CPrmChartEditPage::ApplyColumnChoice() {
    if (m_grid == nullptr) {
        return;
    }
    if (m_pView != nullptr) {
        // The flag is up only while the columns are being applied; the view can read it during
        // that time.
        m_pView->m_bColumnsApplied = 1;
    }
    applyOptionalColumns();
    if (m_pView != nullptr) {
        m_pView->m_bColumnsApplied = 0;
    }
}

// Returns -1 without a data set, without an item list or for an invalid code, which callers treat
// like a code in no list.
int CPrmChartEditPage::GetCustomListOf(int code) const {
    const CPrmDataSet* set = dataSet();
    if (set == nullptr || set->GetItemList() == nullptr || !kestrom::isValidIndex(*set, code)) {
        return -1;
    }
    // The names are loaded on first use and kept, because editionStrings opens resource libraries
    // and a filter may ask for every row.
    if (!m_listNames) {
        m_listNames = chart::CustomListNames{editionStrings(kIdsChartList1), editionStrings(kIdsChartList2)};
    }
    return chart::customListOf({set->GetItemList(), static_cast<std::size_t>(CPrmDataSet::kItemListSize)},
                               kestrom::record(*set, code).nIndex, *m_listNames);
}

bool CPrmChartEditPage::IsLetterCategory(const SPrdFnc_Data* rec, int which) {
    return rec != nullptr && chart::IsLetterCategory(*rec, which);
}

void CPrmChartEditPage::onWheel(int delta) {
    constexpr int kWheelRows = 3;
    int top = m_grid->topRow();
    // Steps count grid rows, hidden ones included. Rolling up from row 2 gives max(-1, 1) = 1, and
    // if the first shown row is 5 the next line raises that to 5, so the view never goes above the
    // first listed code.
    top = delta < 0 ? top + kWheelRows : std::max(top - kWheelRows, 1);
    m_grid->setTopRow(std::max(top, m_nFirstShownRow));
}
