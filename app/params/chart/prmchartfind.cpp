// The search of the function-code page: the terms of the search text and the rows they find.
#include "params/chart/prmchartedit.h"
#include "platform/qt/grid.h"

#include <algorithm>
#include <array>
#include <QTreeWidget>

using namespace drovane;

// Runs a search as a row filter: Find stores the options, prepares the terms and calls FillGrid,
// which asks MatchesFind about the codes through the filter context. Terms are folded once per
// search, not once per row. m_searchTerms keeps them unfolded, so a change of options alone needs
// no new parse.
std::string CPrmChartEditPage::MapCase(std::string_view text, bool upper, bool half) {
    return chart::MapCase(text, upper, half);
}

void CPrmChartEditPage::ParseFindTerms() {
    m_searchTerms = chart::ParseFindTerms(m_strSearch);
    foldTerms();
}

void CPrmChartEditPage::foldTerms() {
    m_foldedTerms.clear();
    for (const std::string& term : m_searchTerms) {
        // An option that is off makes its flag true: with matchCase off, m_bCaseSensitive is 0 and
        // MapCase gets upper as true.
        m_foldedTerms.push_back(MapCase(term, m_bCaseSensitive == 0, m_bWidthSensitive == 0));
    }
}

void CPrmChartEditPage::Find(const std::string& text, const PrmFindOptions& options) {
    m_bMatchAll = options.firstRadio ? 0 : 1;
    m_bCaseSensitive = options.matchCase ? 1 : 0;
    m_bWidthSensitive = options.matchWidth ? 1 : 0;
    if (text != m_strSearch) {
        m_strSearch = text;
        ParseFindTerms();
    } else {
        foldTerms();
    }
    if (m_tree == nullptr) {
        return;
    }
    if (QTreeWidgetItem* found = treeItem(m_nFindSlot)) {
        m_tree->setCurrentItem(found);
    }
    m_grid->setRedraw(true);
    FillGrid(chart::kFilterFind, 0, 0);
    showCurrentCode();
}

bool CPrmChartEditPage::MatchesFind(const SPrdFnc_Data& rec) const {
    const int row = rec.nIndex;
    if (m_strSearch.empty() || m_grid == nullptr || row <= 0 || row >= m_grid->rows()) {
        return false;
    }
    const chart::RowTexts& texts = rowTexts(row);
    std::array<std::string_view, chart::kColumns> cells;
    // cells holds views, so this string is declared outside the loop to live until matchesTerms
    // has read it.
    std::string compared;
    std::size_t n = 0;
    const int last = std::min(m_grid->cols(), chart::kColumns) - 1;
    for (int col = 1; col <= last; ++col) {
        // Hidden columns have width 0 and are not searched, so the hits depend on the column
        // choice.
        if (m_grid->colWidth(col) == 0) {
            continue;
        }
        if (col == chart::kCompareColumn) {
            // FillCompareCell writes its text to the grid only, so m_rowTexts cannot supply this
            // column.
            compared = m_grid->textMatrix(row, col);
            cells[n++] = compared;
        } else {
            cells[n++] = texts[static_cast<std::size_t>(col)];
        }
    }
    return chart::matchesTerms(std::span(cells.data(), n), m_foldedTerms,
                               {m_bMatchAll != 0, m_bCaseSensitive != 0, m_bWidthSensitive != 0});
}
