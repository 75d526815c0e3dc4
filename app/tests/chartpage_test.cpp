// The function-code page in a parameter window: its tree, the filters over a small set of codes, the
// comparison layout, the search, the wheel, the grid's events and the buttons.
#include "chartpagefixture.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/resourcetext.h"
#include "testsupport/dialoganswerer.h"
#include "testsupport/messageboxanswerer.h"

#include <algorithm>
#include <map>
#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

namespace {

using apptest::ChartPageTest;
using apptest::RecordingInfoWindow;
using Rows = std::vector<int>;

// The three colour bytes are equal in both constants, so their order does not matter.
constexpr platqt::ColorRef kGrey = 0xC0C0C0;
constexpr platqt::ColorRef kWhite = 0xFFFFFF;

// Twelve codes: hidden ones (3, 6) and one of visibility byte 2 (5), codes off their default (2, 3, 5, 6,
// 8, 12), changed codes (3, 4, 6, 10), letter codes (8, 9, 10) and a level-1 code (6).
class ChartFilters : public ChartPageTest {
protected:
    void SetUp() override {
        ChartPageTest::SetUp();
        page_ = openPage();
        ASSERT_NE(page_, nullptr);
        // The fields after the name are group, visibility byte, level, value, default, changed
        // mark and title. F01 has value 5 and default 1, so it is off its default. Codes are
        // numbered from 1: F00 is 1 and H02 is 12.
        useCodes(*page_, {{"F00", 0, 1, 0, 1, 1, 0, "Max frequency"},
                          {"F01", 0, 1, 0, 5, 1, 0, "Frequency command"},
                          {"F02", 0, 0, 0, 3, 1, 1, "Hidden start"},
                          {"E01", 1, 1, 0, 0, 0, 1, "Terminal X1"},
                          {"E02", 1, 2, 0, 2, 0, 0, "Terminal X2"},
                          {"E03", 1, 0, 1, 4, 0, 1, "Protected"},
                          {"C01", 2, 1, 0, 0, 0, 0, "Jump frequency"},
                          {"S01", 7, 1, 0, 9, 0, 0, "Command"},
                          {"S02", 7, 1, 0, 0, 0, 0, "Command 2"},
                          {"M01", 8, 1, 0, 0, 0, 1, "Output frequency"},
                          {"H01", 4, 1, 3, 0, 0, 0, "Data initialization"},
                          {"H02", 4, 1, 0, 7, 0, 0, "Auto reset"}});
        SPrdGrp_Data* lists = doc_->GetDataSet()->GetItemList();
        // Fills one entry of the custom lists. The caller has to write the end marker after the
        // last one.
        auto entry = [lists](int i, int code, const char* name) {
            lists[i].nFirst = 0;
            lists[i].nSecond = code;
            std::strcpy(lists[i].szName, name);
        };
        entry(0, 7, "Custom list 1");
        entry(1, 12, "Custom list 3");
        // Code 3 is hidden: it belongs to a list, but the filter for the custom lists must not
        // show it.
        entry(2, 3, "Custom list 1");
        entry(3, 11, "自定义列表2"); // saved in the other language
        lists[4].nFirst = -1;
        // The comparison table counts from 0, so entry 1 belongs to code 2 and entry 6 to code 7.
        // State 2 makes a code appear under the comparison filter and state 1 does not. The third
        // field is a line with tabs, whose last part goes into column 5.
        CmpResultTable& compared = *view_->GetRowTable();
        compared[1] = {2, "", "F01\t5\t0x1F"};
        compared[2] = {2, "", "F02\t3\t1"};
        compared[3] = {1, "", "E01\t0\t0"};
        compared[6] = {2, "", "C01 no tab"};
    }

    CPrmChartEditPage* page_ = nullptr;
};

TEST_F(ChartFilters, EachKindListsItsCodes) {
    struct Case {
        int kind;
        int argument;
        Rows rows;
    };
    // Kind 0 shows the codes of visibility byte 1, so 3, 5 and 6 are missing. Kinds 3 and 11, for
    // codes off their default and for changed ones, include the hidden code 3 but leave out the
    // level-1 code 6. Kind 3 and kind 9 also leave out the letter codes 8 to 10. Argument -1 of
    // kind 2 takes the three custom lists together, and 0 of kind 4 all the letter codes.
    const Case cases[] = {
        {1, 1, {4}},         {0, 0, {1, 2, 4, 7, 8, 9, 10, 11, 12}},
        {1, 0, {1, 2}},      {2, -1, {7, 11, 12}},
        {2, 0, {7}},         {2, 1, {11}},
        {2, 2, {12}},        {3, 0, {2, 3, 5, 12}},
        {4, 0, {8, 9, 10}},  {4, 4, {8, 9}},
        {4, 5, {10}},        {4, 6, {}},
        {7, 0, {2, 7}},      {9, 0, {1, 2, 4, 7, 11, 12}},
        {11, 0, {3, 4, 10}},
    };
    platqt::Grid& grid = *page_->grid();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " argument " << c.argument);
        page_->FillGrid(c.kind, c.argument, 0);
        EXPECT_EQ(shownRows(*page_), c.rows);
        // The first listed row becomes the current code. An empty result leaves 0, and then there
        // is no top row to check.
        const int first = c.rows.empty() ? 0 : c.rows.front();
        EXPECT_EQ(page_->m_nCurrentCode, first);
        EXPECT_EQ(page_->m_nLastKind, c.kind);
        if (first > 0) {
            EXPECT_EQ(grid.topRow(), first);
            EXPECT_EQ(page_->m_nFirstShownRow, first);
        }
        // The mark in the record must agree for the codes left out too, so that none keeps it from
        // the case before.
        for (int i = 1; i <= 12; ++i) {
            const bool listed = std::find(c.rows.begin(), c.rows.end(), i) != c.rows.end();
            EXPECT_EQ(doc_->GetRecord(i)->bListed, listed ? 1 : 0) << "code " << i;
        }
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            // The bands follow the position in the result and not the row number: for rows 2, 3,
            // 5, 12 the colours are grey, white, grey, white, although 3 and 5 are both odd.
            const platqt::ColorRef expected = k % 2 == 0 ? kGrey : kWhite;
            EXPECT_EQ(backOf(grid, c.rows[k], 1), expected) << "row " << c.rows[k];
            EXPECT_EQ(backOf(grid, c.rows[k], 11), expected) << "row " << c.rows[k];
        }
    }
}

TEST_F(ChartFilters, RepeatedFilterAllAndASecondClickChangeNothing) {
    platqt::Grid& grid = *page_->grid();
    page_->FillGrid(0, 0, 0);
    // A row hidden by hand shows whether the grid was filled again: filling gives it back its
    // height, while a skipped repeat leaves it at 0.
    grid.setRowHeight(1, 0);
    page_->FillGrid(0, 0, 0);
    EXPECT_EQ(grid.rowHeight(1), 0);

    QTreeWidgetItem* group = page_->treeItem(4); // E: entry 2, after the blank and F
    ASSERT_NE(group, nullptr);
    page_->OnTreeSelect(group);
    EXPECT_EQ(shownRows(*page_), Rows{4});
    EXPECT_EQ(page_->m_nSelectedSlot, 4);
    EXPECT_EQ(page_->m_nSelectionKind, 1);
    grid.setRowHeight(4, 0);
    page_->OnTreeSelect(group);
    EXPECT_EQ(grid.rowHeight(4), 0);
    // A selection of nothing is ignored and keeps the rows as they are.
    page_->OnTreeSelect(nullptr);
    EXPECT_EQ(grid.rowHeight(4), 0);

    // A rebuilt tree takes the first click, even on the item clicked before.
    page_->BuildCategoryTree();
    // Row 4 still had height 0 from above, so its return shows that the filter really ran after
    // the rebuild.
    page_->OnTreeSelect(page_->treeItem(4));
    EXPECT_EQ(shownRows(*page_), Rows{4});

    page_->OnTreeSelect(page_->treeItem(page_->m_nCompareSlot));
    EXPECT_EQ(page_->m_nSelectionKind, 2);
    // The state handed to printing must follow the clicked item just as the page's own member
    // does.
    EXPECT_EQ(page_->GetTreeState().printKind, 2);
    page_->OnTreeSelect(page_->treeItem(0));
    EXPECT_EQ(page_->m_nSelectionKind, 0);
}

TEST_F(ChartFilters, RebuildKeepsTheClickedItemAndRefillsItsFilter) {
    page_->OnTreeSelect(page_->treeItem(page_->m_nDifferSlot));
    // Code 1 goes from its default 1 to 9, so the refilled filter has to list it before the four
    // codes that were there.
    doc_->GetRecord(1)->dValue = 9;
    // The saved row decides the current code after the rebuild. Code 4 is at its default and not
    // in the filter, so the 4 expected below cannot come from the first listed row, which is 1.
    page_->m_nSavedRow = 4;
    page_->RebuildTreeKeepSelection();
    EXPECT_EQ(shownRows(*page_), (Rows{1, 2, 3, 5, 12}));
    EXPECT_EQ(page_->tree()->currentItem(), page_->treeItem(page_->m_nDifferSlot));
    EXPECT_EQ(page_->grid()->textMatrix(1, 4), "9");
    EXPECT_EQ(page_->m_nCurrentCode, 4);
}

TEST_F(ChartFilters, RowTextsAndValueColours) {
    platqt::Grid& grid = *page_->grid();
    EXPECT_EQ(grid.cols(), 12);
    EXPECT_EQ(grid.colWidth(0), 0);
    EXPECT_EQ(grid.colWidth(5), 0);
    // The heading and one row for each of the twelve codes, whether shown or hidden.
    EXPECT_EQ(grid.rows(), 13);
    EXPECT_EQ(grid.textMatrix(2, 1), "*");
    EXPECT_EQ(grid.textMatrix(8, 1), " "); // S01 differs, but a letter code has no mark
    EXPECT_EQ(grid.textMatrix(2, 2), "00.01");
    EXPECT_EQ(grid.textMatrix(2, 3), "Frequency command");
    EXPECT_EQ(grid.textMatrix(2, 8), platqt::loadString(drovane::kIdsChartRunWrite));
    // Visibility byte 0 has no height; byte 2 keeps its row until a filter hides it.
    grid.setRows(1);
    // With the rows cut down to the heading, RefreshRows has to create them again, so the heights
    // below are fresh and not left by a filter.
    page_->RefreshRows();
    EXPECT_NE(grid.rowHeight(5), 0);
    EXPECT_EQ(grid.rowHeight(6), 0);

    // The transfer mark is set on the record alone, so the row must be filled again before its
    // colour can change.
    doc_->GetRecord(2)->nTransferMark = 1;
    page_->FillRow(doc_->GetRecord(2), 2);
    // Three states of the value column: a code with a transfer mark, one marked as changed, and
    // one that is unchanged and at its default.
    EXPECT_EQ(foreOf(grid, 2, 4), 0xFF00FFu);
    EXPECT_EQ(foreOf(grid, 4, 4), 0x0000FFu);
    EXPECT_EQ(foreOf(grid, 1, 4), 0xFF0000u);
}

TEST_F(ChartFilters, CompareLayoutBelongsToItsPage) {
    CPrmChartEditPage* first = page_;
    // openPage points doc_ and view_ at the window it opens, so the first document is kept here
    // before the second page exists.
    CPrmEditDoc* firstDoc = doc_;
    CPrmChartEditPage* second = openPage();
    ASSERT_NE(second, nullptr);
    first->FillGrid(7, 0, 0);
    EXPECT_TRUE(first->compareLayout());
    EXPECT_EQ(first->grid()->colWidth(5), 1700);
    EXPECT_EQ(first->grid()->textMatrix(0, 4), platqt::loadString(drovane::kIdsChartCompareHead));
    EXPECT_EQ(first->grid()->textMatrix(2, 5), "0x1F");
    // The text of the comparison is also stored as a number, with the 0x prefix read as
    // hexadecimal: 0x1F is 31.
    EXPECT_DOUBLE_EQ(firstDoc->GetRecord(2)->dCellValue, 0x1F);
    EXPECT_EQ(first->grid()->textMatrix(7, 5), ""); // a line without a tab writes nothing

    // Another filter in the second window must leave the first one's column and headings alone, so
    // the layout cannot be state shared by the pages.
    second->FillGrid(9, 0, 0);
    EXPECT_TRUE(first->compareLayout());
    EXPECT_EQ(first->grid()->colWidth(5), 1700);

    first->FillGrid(0, 0, 0);
    EXPECT_FALSE(first->compareLayout());
    EXPECT_EQ(first->grid()->colWidth(5), 0);
    EXPECT_EQ(first->grid()->textMatrix(0, 4), platqt::loadString(drovane::kIdsChartValueHead));
}

TEST_F(ChartFilters, CustomListsByEitherEditionsNames) {
    struct Case {
        int code;
        int list;
    };
    // Code 11 carries the list name of the other language and still gives list 1. Code 1 is in no
    // list, and 0 and 99 are outside the twelve codes; all three give -1.
    for (const Case& c : {Case{7, 0}, {12, 2}, {3, 0}, {11, 1}, {1, -1}, {0, -1}, {99, -1}}) {
        EXPECT_EQ(page_->GetCustomListOf(c.code), c.list) << c.code;
    }
}

TEST_F(ChartFilters, SearchByTermsOverTheShownColumns) {
    struct Case {
        const char* text;
        drovane::PrmFindOptions options; // first radio: any term
        Rows rows;
    };
    // The second option makes case count: "frequency" then misses "Frequency command" in row 2.
    // The third keeps full-width letters apart from plain ones. Without the first option all terms
    // must match, so blanks alone, which give no terms, match each of the nine shown codes; with
    // any term they match none. An empty text finds nothing.
    const Case cases[] = {
        {"frequency", {false, false, false}, {1, 2, 7, 10}},
        {"frequency", {false, true, false}, {1, 7, 10}},
        {"Frequency command", {false, false, false}, {2}},
        {"Frequency command", {true, false, false}, {1, 2, 7, 8, 9, 10}},
        {"\"frequency command\"", {false, false, false}, {2}},
        {"ｆｒｅｑｕｅｎｃｙ　ｃｏｍｍａｎｄ", {false, false, false}, {2}},
        {"ｆｒｅｑｕｅｎｃｙ", {false, false, true}, {}},
        {"00.01", {false, false, false}, {2}},
        {"   ", {false, false, false}, {1, 2, 4, 7, 8, 9, 10, 11, 12}},
        {"   ", {true, false, false}, {}},
        {"", {false, false, false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        page_->Find(c.text, c.options);
        EXPECT_EQ(shownRows(*page_), c.rows);
        EXPECT_EQ(page_->m_nCurrentCode, c.rows.empty() ? 0 : c.rows.front());
        // A search moves the tree to its own item, even when nothing was found.
        EXPECT_EQ(page_->tree()->currentItem(), page_->treeItem(page_->m_nFindSlot));
    }
}

TEST_F(ChartFilters, SearchSkipsHiddenColumnsAndKeepsItsTerms) {
    platqt::Grid& grid = *page_->grid();
    // Column 5 outside the comparison, and a column of width 0, are not searched.
    grid.setTextMatrix(1, 5, "Zebra");
    page_->Find("Zebra", {false, false, false});
    EXPECT_EQ(shownRows(*page_), Rows{});
    // The text stands in column 8 of the nine shown rows. Once that column has width 0, the same
    // search finds none of them.
    page_->Find("Any time", {false, false, false});
    EXPECT_EQ(shownRows(*page_).size(), 9u);
    grid.setColWidth(8, 0);
    page_->Find("Any time", {false, false, false});
    EXPECT_EQ(shownRows(*page_), Rows{});

    // The same text again takes the new options without parsing the terms again.
    page_->Find("terminal", {false, false, false});
    EXPECT_EQ(shownRows(*page_), Rows{4});
    // A term slipped in by hand shows that the terms are kept: if "terminal" were parsed again,
    // "Auto" would be lost and row 12 could not match.
    page_->m_searchTerms.push_back("Auto");
    page_->Find("terminal", {true, false, false});
    EXPECT_EQ(shownRows(*page_), (Rows{4, 12}));
    // With case counting, "terminal" no longer matches "Terminal X1", while "Auto" still matches
    // "Auto reset".
    page_->Find("terminal", {true, true, false});
    EXPECT_EQ(shownRows(*page_), Rows{12});
}

TEST_F(ChartFilters, WheelScrollsThreeRowsWithinTheListedRows) {
    // Enough codes for the grid to scroll: the table's own.
    CPrmChartEditPage* page = openPage();
    ASSERT_NE(page, nullptr);
    platqt::Grid& grid = *page->grid();
    page->resize(600, 300);
    page->FillGrid(1, 1, 0); // group E
    const int first = page->m_nFirstShownRow;
    // Listed rows must exist below a hidden part of the grid. If the filter began at row 1,
    // stopping at the first listed row could not be told from stopping at the top of the grid.
    ASSERT_GT(first, 1);
    auto wheel = [&grid](int delta) {
        // 120 is one notch of the wheel; a positive delta scrolls up and a negative one down.
        QWheelEvent event(QPointF(10, 40), grid.mapToGlobal(QPointF(10, 40)), {}, {0, delta}, Qt::NoButton,
                          {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid.viewport(), &event);
    };
    // The top row is already the first listed one, so scrolling up must not reach the hidden rows
    // above it.
    wheel(120);
    EXPECT_EQ(grid.topRow(), first);
    wheel(-120);
    EXPECT_EQ(grid.topRow(), first + 3);
    wheel(120);
    EXPECT_EQ(grid.topRow(), first);
    page->FillGrid(0, 0, 0);
    ASSERT_EQ(page->m_nFirstShownRow, 1);
    // Without the group filter the first shown row is 1, and scrolling up stops there.
    wheel(120);
    EXPECT_EQ(grid.topRow(), 1);
}

TEST_F(ChartFilters, ContextMenuOffersWhatTheCodesListAllows) {
    page_->FillGrid(0, 0, 0);
    platqt::Grid& grid = *page_->grid();
    page_->resize(900, 560);
    page_->show();
    struct Case {
        int shownIndex; // among the listed rows 1, 2, 4, 7, ...
        int code;
        bool listed;
    };
    for (const Case& c : {Case{0, 1, false}, {3, 7, true}}) {
        SCOPED_TRACE(c.code);
        const int rowPixels = grid.logicalDpiY() * 280 / 1440;
        // Hidden rows take no height, so the position among the shown rows counts, plus one for
        // the heading. With rows of 18 pixels, index 3 gives y = 18 * 4 + 9 = 81, which is code 7
        // and not row 4.
        const QPoint at(100, rowPixels * (c.shownIndex + 1) + rowPixels / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, {});
        QCoreApplication::sendEvent(grid.viewport(), &press);
        ASSERT_NE(page_->popupMenu(), nullptr);
        EXPECT_EQ(page_->m_nCurrentCode, c.code);
        std::map<unsigned, bool> enabled;
        for (QAction* action : page_->popupMenu()->actions()) {
            // Separators carry no command and would add an entry for number 0.
            if (!action->isSeparator()) {
                enabled[action->data().toUInt()] = action->isEnabled();
            }
        }
        // One command is enabled in both cases, three for a code in no list and one for a code in
        // a list. Comparing the whole map also catches a command that was added or is missing.
        const std::map<unsigned, bool> expected = {
            {11008, true}, {2008, !c.listed}, {2009, !c.listed}, {2012, !c.listed}, {2010, c.listed}};
        EXPECT_EQ(enabled, expected);
        page_->popupMenu()->close();
    }
}

TEST_F(ChartFilters, DoubleClickAndInformationButton) {
    testsupport::MessageBoxAnswerer boxes;
    platqt::Grid& grid = *page_->grid();
    page_->FillGrid(0, 0, 0);
    // Without an information window nothing shows.
    grid.setRow(2);
    grid.setCol(3);
    // There is no information window yet, so the double click must do nothing, and it must not
    // complain in a message box either.
    page_->OnGridDblClick();
    EXPECT_EQ(boxes.count(), 0u);

    RecordingInfoWindow info;
    struct Case {
        int row;
        int col;
        std::vector<int> codes;
        int shown;
    };
    doc_->GetRecord(4)->bReadOnly = 1;
    // A double click gives the window the code of its row once. In column 3 it gives the code a
    // second time and shows the window; in columns 4 and 6 the window stays as it is.
    for (const Case& c : {Case{2, 3, {2, 2}, 1}, {4, 4, {4}, 0}, {7, 6, {7}, 0}}) {
        SCOPED_TRACE(c.row);
        grid.setRow(c.row);
        grid.setCol(c.col);
        // Cleared after the cell is chosen, so that what is recorded comes from the double click
        // and not from moving to the cell.
        info.codes.clear();
        info.shown = 0;
        page_->OnGridDblClick();
        EXPECT_EQ(info.codes, c.codes);
        EXPECT_EQ(info.shown, c.shown);
    }

    page_->m_nCurrentCode = 0;
    page_->OnShowInfo();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, platqt::loadString(drovane::kIdsChartNoCode));
    // 14 lies beyond the twelve codes and is answered with a message box, as 0 is.
    page_->m_nCurrentCode = 14;
    page_->OnShowInfo();
    EXPECT_EQ(boxes.count(), 2u);
}

TEST_F(ChartFilters, WriteButtonAsksTheScopeAndHandsTheCommandOn) {
    testsupport::DialogAnswerer dialogs;
    testsupport::MessageBoxAnswerer boxes;
    // Drawing is switched on first, so the checks after each call show that the button leaves it
    // on, whether the dialog is cancelled or accepted.
    page_->grid()->setRedraw(true);
    dialogs.answer(nullptr, QDialog::Rejected);
    page_->OnWriteButton();
    EXPECT_TRUE(page_->grid()->redraw());
    EXPECT_EQ(boxes.count(), 0u);

    // The flag starts at 0, so the 1 expected at the end can come only from the box ticked in the
    // dialog.
    view_->SetRereadFlag(0);
    dialogs.answer(
        [](QDialog& d) {
            platqt::findControl<QAbstractButton>(&d, drovane::kIdcWriteDiffering)->click();
            platqt::findControl<QAbstractButton>(&d, drovane::kIdcWriteReread)->setChecked(true);
            d.accept();
        },
        QDialog::Accepted);
    page_->OnWriteButton();
    EXPECT_TRUE(page_->grid()->redraw());
    EXPECT_EQ(view_->m_bReread, 1);
}

TEST_F(ChartFilters, CodeChangedElsewhereShowsInItsRow) {
    platqt::Grid& grid = *page_->grid();
    // The maximum is raised before the value is set, so that 4 lies inside the range.
    doc_->GetRecord(1)->dMax = 100;
    // The value is set through the document and the page is not told, so the grid must follow the
    // change by itself. The default is 1, hence the new mark in column 1.
    ASSERT_EQ(doc_->SetValue(1, 4, nullptr), 0);
    EXPECT_EQ(grid.textMatrix(1, 4), "4");
    EXPECT_EQ(grid.textMatrix(1, 1), "*");
    EXPECT_EQ(grid.textMatrix(1, 11), "0004");
}

TEST_F(ChartFilters, TreeBuildLeavesTheDocumentsGroupCount) {
    // 7 differs from the page's 8 entries, so a build that wrote its own count into the document
    // would be noticed.
    doc_->m_nGroupCount = 7;
    std::fill(std::begin(doc_->GetDataSet()->nGroupOption), std::end(doc_->GetDataSet()->nGroupOption), 1);
    doc_->m_nGroupFlags.fill(0);
    page_->BuildCategoryTree();
    // Six letters (F, E, C, S, M, H) give eight entries; the options copied are as many.
    EXPECT_EQ(page_->m_nGroupCount, 8);
    EXPECT_EQ(doc_->m_nGroupCount, 7);
    EXPECT_EQ(std::count(doc_->m_nGroupFlags.begin(), doc_->m_nGroupFlags.end(), 1), 8);
}

// Two windows, each brought forward through the MDI area as a click on it would: the target's rule holds in
// the window that comes forward, whatever had the focus.
TEST_F(ChartFilters, ConnectTargetTwoDisablesTheInitializeButtonOfTheWindowActivated) {
    // Saved before openPage, which moves view_ on to the second window.
    CPrmChartEditPage* first = page_;
    CPrmEditView* firstView = view_;
    CPrmChartEditPage* second = openPage();
    ASSERT_NE(second, nullptr);
    QMdiArea& area = *theApp.mainFrameWindow()->mdiArea();
    // Climbs from the view to the MDI window that holds it, and gives null if there is none.
    const auto frameOf = [](QWidget* view) {
        QWidget* w = view;
        while (w != nullptr && qobject_cast<QMdiSubWindow*>(w) == nullptr) {
            w = w->parentWidget();
        }
        return qobject_cast<QMdiSubWindow*>(w);
    };
    const std::pair<CPrmChartEditPage*, QMdiSubWindow*> windows[] = {{first, frameOf(firstView)},
                                                                     {second, frameOf(view_)}};
    // Target 2 comes first, so target 0 has to enable the button again. The second window is the
    // one opened last, so going to the first and then the second changes the active window at each
    // step.
    for (const int target : {2, 0}) {
        theApp.m_nConnectTarget = static_cast<std::uint8_t>(target);
        for (const auto& [page, window] : windows) {
            SCOPED_TRACE(target);
            ASSERT_NE(window, nullptr);
            area.setActiveSubWindow(window);
            ASSERT_EQ(area.activeSubWindow(), window);
            auto* initialize = platqt::findControl<QAbstractButton>(page, drovane::kIdcChartInitialize);
            ASSERT_NE(initialize, nullptr);
            EXPECT_EQ(initialize->isEnabled(), target != 2);
        }
    }
}

TEST_F(ChartFilters, TheCodeAndDefaultBoxesFollowTheCurrentCell) {
    platqt::Grid& grid = *page_->grid();
    auto* code = platqt::findControl<QLineEdit>(page_, drovane::kIdcChartCodeBox);
    auto* defaults = platqt::findControl<QLineEdit>(page_, drovane::kIdcChartDefaultBox);
    ASSERT_NE(code, nullptr);
    ASSERT_NE(defaults, nullptr);
    page_->FillGrid(0, 0, 0); // rows 1, 2 and 4 show F00, F01 and E01
    // Starts on row 2 so that the first case, row 1, is already a change of row; no step of the
    // loop repeats the row before it.
    grid.setRow(2);
    const std::pair<int, const char*> cells[] = {{1, "F00"}, {4, "E01"}, {2, "F01"}};
    for (const auto& [row, name] : cells) {
        SCOPED_TRACE(name);
        grid.setRow(row);
        EXPECT_EQ(code->text().toStdString(), name);
        EXPECT_EQ(defaults->text().toStdString(), grid.textMatrix(row, 7));
    }
    // The heading has no code: the boxes name none rather than the last one.
    grid.setRow(0);
    // Row 0 is the heading, so both boxes must be emptied and not keep F01 from the loop.
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(defaults->text().isEmpty());
}

TEST_F(ChartFilters, TheBoxesFollowASearchHitAndAFilterChange) {
    platqt::Grid& grid = *page_->grid();
    auto* code = platqt::findControl<QLineEdit>(page_, drovane::kIdcChartCodeBox);
    auto* defaults = platqt::findControl<QLineEdit>(page_, drovane::kIdcChartDefaultBox);
    auto* value = platqt::findControl<QLineEdit>(page_, drovane::kIdcChartValueBox);
    ASSERT_NE(value, nullptr);
    page_->FillGrid(0, 0, 0);
    const auto boxes = [&] {
        return std::vector<std::string>{code->text().toStdString(), defaults->text().toStdString(),
                                        value->text().toStdString()};
    };
    // What the boxes show with each row chosen by hand.
    std::map<int, std::vector<std::string>> chosen;
    for (const int row : {2, 1, 4}) {
        grid.setRow(row);
        chosen[row] = boxes();
    }
    // The rows must differ in their boxes, or boxes left unchanged on row 2 would pass the checks
    // below.
    ASSERT_NE(chosen[1], chosen[2]);
    ASSERT_NE(chosen[4], chosen[2]);

    grid.setRow(2);
    page_->Find("Max frequency", {false, false, false});
    ASSERT_EQ(page_->m_nCurrentCode, 1);
    EXPECT_EQ(boxes(), chosen[1]) << "the search hit";

    grid.setRow(2);
    QTreeWidget& tree = *page_->tree();
    QTreeWidgetItem* groupE = page_->treeItem(4); // after the blank and F
    ASSERT_NE(groupE, nullptr);
    // The item has to be in view, because its rectangle is in viewport coordinates and the click
    // goes to the middle of it.
    tree.scrollToItem(groupE);
    // A real click rather than a call of OnTreeSelect, so the path from the tree's own selection
    // to the boxes is covered as well.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(groupE).center());
    ASSERT_EQ(page_->m_nCurrentCode, 4);
    EXPECT_EQ(boxes(), chosen[4]) << "the filter change";

    // Without a hit the current code is 0, and the three boxes must not go on showing code 4.
    page_->Find("Zebra", {false, false, false});
    EXPECT_EQ(boxes(), (std::vector<std::string>{"", "", ""})) << "no hit names no code";
}

TEST_F(ChartPageTest, EmptySetGivesTheFixedItemsAndNoRows) {
    CPrmChartEditPage* page = openPage();
    ASSERT_NE(page, nullptr);
    // An empty table replaces the codes the page was opened with, leaving the heading row and no
    // current code.
    useCodes(*page, {});
    EXPECT_EQ(page->grid()->rows(), 1);
    EXPECT_EQ(page->m_nCurrentCode, 0);
    EXPECT_EQ(page->tree()->topLevelItemCount(), 1);
    // Under the root: function parameters and the six fixed items.
    EXPECT_EQ(page->tree()->topLevelItem(0)->childCount(), 7);
}

} // namespace
