// The function-code page's lists in a parameter window: codes into and out of the custom lists (through
// the context menu's commands), the column list hiding and showing the optional columns, and the group
// dialog's choice copied back into the document and its set.
#include "chartpagefixture.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "params/chart/prmcustomlists.h"
#include "params/chart/prmgroupentries.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "testsupport/controls.h"
#include "testsupport/dialoganswerer.h"

#include <algorithm>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <span>

namespace {

using namespace drovane;
using apptest::ChartPageTest;
using testsupport::control;
using Rows = std::vector<int>;

// Six codes in three groups of two: F, E and C.
class ChartLists : public ChartPageTest {
protected:
    // The ASSERT ends SetUp when no page opens, and the framework then skips the test body, so the
    // tests use page_ without checking it again.
    void SetUp() override {
        ChartPageTest::SetUp();
        page_ = openPage();
        ASSERT_NE(page_, nullptr);
        // Codes are numbered from 1 in this order, so F00 is code 1 and C01 is code 6; the second
        // field is the group, 0 to 2.
        useCodes(*page_, {{"F00", 0, 1, 0},
                          {"F01", 0, 1, 0},
                          {"E00", 1, 1, 0},
                          {"E01", 1, 1, 0},
                          {"C00", 2, 1, 0},
                          {"C01", 2, 1, 0}});
        // The span looks straight into the set's own table: what a test writes through it the page
        // sees, and what a command changes shows here without another fetch.
        table_ = {doc_->GetDataSet()->GetItemList(), static_cast<std::size_t>(CPrmDataSet::kItemListSize)};
        std::fill(table_.begin(), table_.end(), SPrdGrp_Data{});
        // An entry with nFirst -1 ends the table, so with the marker in entry 0 each test starts
        // with empty lists.
        table_[0].nFirst = -1;
        // A custom list as the current tree item would make the add commands do nothing, so the
        // tests start on the root.
        page_->tree()->setCurrentItem(page_->treeItem(0));
        doc_->SetModifiedFlag(false);
    }

    // A list command on code as the context menu gives it.
    void onCode(int code, unsigned command) {
        // The list commands act on the current code, so the row is set first. Code 0 stands for no
        // current code.
        page_->SetCurrentRow(code);
        (void)page_->OnCommand(command);
    }

    // The code indices of the entries before the end marker.
    [[nodiscard]] Rows listedCodes() const {
        Rows codes;
        // Without an end marker the count falls back to 0 and the result is empty.
        for (std::size_t i = 0; i < customListEnd(table_).value_or(0); ++i) {
            codes.push_back(table_[i].nSecond);
        }
        return codes;
    }

    // The columns of width 0; the others must have the width the grid's format gave them.
    [[nodiscard]] Rows hiddenColumns(const std::vector<int>& widths) const {
        const platqt::Grid& grid = *page_->grid();
        Rows hidden;
        // Column 0 has width 0 in the page's layout and would turn up in each result, so counting
        // starts at 1.
        for (int col = 1; col < grid.cols(); ++col) {
            if (grid.colWidth(col) == 0) {
                hidden.push_back(col);
            } else {
                // A wrong width is reported with its column but does not stop the loop, so the
                // caller still gets the complete list of hidden columns.
                EXPECT_EQ(grid.colWidth(col), widths[static_cast<std::size_t>(col)]) << col;
            }
        }
        return hidden;
    }

    CPrmChartEditPage* page_ = nullptr;
    // A view without ownership: the storage belongs to the data set of doc_.
    std::span<SPrdGrp_Data> table_;
    // Answers are queued here before the command that opens the dialog, because a modal dialog
    // does not return to the test until it is closed.
    testsupport::DialogAnswerer modal_;
};

TEST_F(ChartLists, AddingMarksTheDocumentOnlyWhenTheListChanged) {
    struct Case {
        const char* what;
        int code;
        unsigned command;
        int list; // of the code afterwards
        bool modified;
    };
    // The cases build on each other: code 2 enters list 0 in the first, so the third case, which
    // asks for the second list, finds it already listed and leaves it in list 0 with the document
    // unmarked.
    const Case cases[] = {
        {"first list", 2, kIdmChartAddList1, 0, true},
        {"third list", 5, kIdmChartAddList3, 2, true},
        {"already listed", 2, kIdmChartAddList2, 0, false},
        {"no current code", 0, kIdmChartAddList2, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or the mark left by the first one would hide a missing or a wrong
        // mark in the next.
        doc_->SetModifiedFlag(false);
        onCode(c.code, c.command);
        EXPECT_EQ(page_->GetCustomListOf(c.code), c.list);
        EXPECT_EQ(doc_->IsModified(), c.modified);
    }
    EXPECT_EQ(listedCodes(), (Rows{2, 5}));
    // An entry carries its list's name rather than a number. GetCustomListOf turns that name into
    // 0, 1 or 2, and gives -1 for a code without an entry.
    EXPECT_STREQ(table_[0].szName, platqt::loadString(kIdsChartList1).c_str());
    EXPECT_STREQ(table_[1].szName, platqt::loadString(kIdsChartList3).c_str());

    // While the tree shows the lists, nothing is added.
    for (const int slot : {page_->m_nCustomSlot, page_->m_nCustomSlot + 2}) {
        // The first slot is the heading of the custom lists, the other one of the lists under it.
        // Code 3 is in no list, so it could be added if the tree showed something else.
        page_->tree()->setCurrentItem(page_->treeItem(slot));
        onCode(3, kIdmChartAddList1);
        EXPECT_EQ(listedCodes(), (Rows{2, 5}));
        EXPECT_FALSE(doc_->IsModified());
    }
}

TEST_F(ChartLists, AFullTableTakesNoMoreCodes) {
    // Entries of a code the set does not have, up to one place before the last: room for one more.
    const std::size_t last = table_.size() - 1;
    // With ten places, last is 9: the loop fills entries 0 to 7 and the marker goes into 8. One
    // more code fits there, with the marker moving to 9.
    for (std::size_t i = 0; i + 1 < last; ++i) {
        table_[i] = SPrdGrp_Data{0, 999, "Other"};
    }
    table_[last - 1].nFirst = -1;

    // The new entry takes the marker's place and the marker moves to the last one, so the table
    // stays terminated.
    onCode(1, kIdmChartAddList2);
    EXPECT_EQ(page_->GetCustomListOf(1), 1);
    EXPECT_EQ(customListEnd(table_), last);
    EXPECT_TRUE(doc_->IsModified());

    doc_->SetModifiedFlag(false);
    // Now the marker has nowhere to move. The code is refused, the marker stays where it is and
    // the document is not marked as changed.
    onCode(2, kIdmChartAddList1);
    EXPECT_EQ(page_->GetCustomListOf(2), -1);
    EXPECT_EQ(customListEnd(table_), last);
    EXPECT_FALSE(doc_->IsModified());
}

TEST_F(ChartLists, RemovingTakesTheLastDuplicateAndRefiltersAShownList) {
    // A file may name a code twice; the first entry decides its list.
    table_[0] = SPrdGrp_Data{0, 3, "Custom list 1"};
    table_[1] = SPrdGrp_Data{0, 4, "Custom list 1"};
    table_[2] = SPrdGrp_Data{0, 3, "Custom list 2"};
    table_[3] = SPrdGrp_Data{0, 6, "Custom list 3"};
    table_[4].nFirst = -1;

    // The tree item and the grid's filter are set to the same list, since a removal fills the grid
    // again when the tree shows a custom list.
    page_->tree()->setCurrentItem(page_->treeItem(page_->m_nCustomSlot + 1));
    page_->FillGrid(chart::kFilterCustom, 0, 0);
    EXPECT_EQ(shownRows(*page_), (Rows{3, 4}));

    // The entries name codes 3, 4, 3, 6. The last entry for code 3 is at index 2, so 6 moves from
    // 3 to 2 and the marker from 4 to 3. Code 3 stays in list 0 through its first entry.
    onCode(3, kIdmChartRemoveList);
    EXPECT_EQ(listedCodes(), (Rows{3, 4, 6}));
    EXPECT_EQ(table_[2].nSecond, 6);
    EXPECT_EQ(table_[3].nFirst, -1);
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_EQ(page_->GetCustomListOf(3), 0);
    // After a removal no code is current, so the next call has to choose code 3 again, which
    // onCode does.
    EXPECT_EQ(page_->m_nCurrentCode, 0);

    // The remaining entry for code 3 goes, and this time the code leaves the shown list as well:
    // row 4 alone is left.
    onCode(3, kIdmChartRemoveList);
    EXPECT_EQ(listedCodes(), (Rows{4, 6}));
    EXPECT_EQ(shownRows(*page_), Rows{4});
    EXPECT_EQ(page_->m_nCurrentCode, 0);

    // A code in no list: nothing changes, nothing is marked.
    doc_->SetModifiedFlag(false);
    onCode(1, kIdmChartRemoveList);
    EXPECT_EQ(listedCodes(), (Rows{4, 6}));
    EXPECT_FALSE(doc_->IsModified());
    // A removal that finds no entry leaves the current code as it was, unlike the two before it.
    EXPECT_EQ(page_->m_nCurrentCode, 1);
}

TEST_F(ChartLists, ListsGoIntoTheFileAndComeBack) {
    // From the context menu as the user reaches it.
    page_->resize(900, 560);
    page_->show();
    platqt::Grid& grid = *page_->grid();
    // The row height in pixels, rounded down: at 96 dots per inch 96 * 280 / 1440 gives 18. The
    // point below is then at y = 18 * 2 + 9 = 45, the middle of row 2, as the heading takes the
    // first 18 pixels.
    const int rowPixels = grid.logicalDpiY() * 280 / 1440;
    const QPoint atRow2(100, rowPixels * 2 + rowPixels / 2);
    QMouseEvent press(QEvent::MouseButtonPress, atRow2, grid.viewport()->mapToGlobal(atRow2), Qt::RightButton,
                      Qt::RightButton, {});
    // The event goes to the viewport, where a scrolling widget receives its mouse input. The press
    // also makes row 2 the current code, which the menu's command then uses.
    QCoreApplication::sendEvent(grid.viewport(), &press);
    ASSERT_NE(page_->popupMenu(), nullptr);
    for (QAction* action : page_->popupMenu()->actions()) {
        // Each action carries its command number as data, so the entry is found without depending
        // on its text or position.
        if (action->data().toUInt() == kIdmChartAddList2) {
            action->trigger();
        }
    }
    page_->popupMenu()->close();
    onCode(6, kIdmChartAddList3);
    ASSERT_EQ(listedCodes(), (Rows{2, 6}));

    const std::string path = (program_.path() / "LISTS.FPC").string();
    ASSERT_TRUE(doc_->OnSaveDocument(path));
    auto* reopened = dynamic_cast<CPrmEditDoc*>(templateOf(".FPC")->OpenDocumentFile(path));
    ASSERT_NE(reopened, nullptr);
    // The file must open as a second document. With the first one returned, the lists could come
    // from memory and the file would prove nothing.
    ASSERT_NE(reopened, doc_);
    auto* view = dynamic_cast<CPrmEditView*>(reopened->views().front());
    auto* page = dynamic_cast<CPrmChartEditPage*>(view->chartPage());
    ASSERT_NE(page, nullptr);
    // Posted events are delivered first, so that a deferred start of the grid can run. If the grid
    // is still not ready, the page is initialised directly.
    QCoreApplication::sendPostedEvents();
    if (page->m_bGridReady == 0) {
        page->OnInitGrid();
    }
    struct Case {
        int code;
        int list;
    };
    // Codes 2 and 6 come back in the second and third list; code 1 was never added and must stay
    // in none.
    for (const Case& c : {Case{2, 1}, {6, 2}, {1, -1}}) {
        EXPECT_EQ(page->GetCustomListOf(c.code), c.list) << c.code;
    }
}

TEST_F(ChartLists, ColumnListHidesAndShowsColumnsSixToEleven) {
    // An empty stored choice keeps an earlier setting from deciding the starting widths, which are
    // recorded below with columns 6 to 11 all visible.
    setIni("FuncList", "ItemList", "");
    platqt::Grid& grid = *page_->grid();
    std::vector<int> widths;
    for (int col = 0; col < grid.cols(); ++col) {
        widths.push_back(grid.colWidth(col));
    }
    for (int col = 6; col <= 11; ++col) {
        ASSERT_GT(widths[static_cast<std::size_t>(col)], 0) << col;
    }
    struct Case {
        std::vector<int> unchecked; // items of the column list
        const char* stored;
        Rows hidden; // columns 6 to 11
    };
    // Item k of the list is bit k of the stored hex number. Unchecking 1, 4 and 7 clears 0x02,
    // 0x10 and 0x80, so 1fff becomes 1f6d. Items 0 to 5 stand for columns 6 to 11; item 7 changes
    // the number but none of these columns.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5}, "1fc0", {6, 7, 8, 9, 10, 11}},
        {{1, 4, 7}, "1f6d", {7, 10}},
        {{}, "1fff", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        modal_.answer(
            [&c](QDialog& dialog) {
                auto& list = control<QListWidget>(dialog, kIdcCheckList);
                // Everything is checked first, so a case does not depend on what the one before it
                // left unchecked.
                for (int k = 0; k < list.count(); ++k) {
                    list.item(k)->setCheckState(Qt::Checked);
                }
                for (const int k : c.unchecked) {
                    list.item(k)->setCheckState(Qt::Unchecked);
                }
                dialog.accept();
            },
            platqt::IDOK);
        auto& button = control<QPushButton>(*page_, kIdcChartColumns);
        ASSERT_FALSE(button.text().isEmpty());
        button.click();
        EXPECT_EQ(iniValue("FuncList", "ItemList"), c.stored);
        // Column 5 is the comparison's.
        Rows expected{5};
        expected.insert(expected.end(), c.hidden.begin(), c.hidden.end());
        EXPECT_EQ(hiddenColumns(widths), expected);
        // A refill of the grid keeps the choice.
        page_->m_nLastKind = -1;
        // The last kind was set to -1, which matches no filter, so filling the grid is not skipped
        // as a repeat of the filter already shown.
        page_->OnInitGrid();
        EXPECT_EQ(hiddenColumns(widths), expected);
    }

    // Cancel leaves the choice.
    modal_.answer({}, platqt::IDCANCEL);
    ASSERT_TRUE(page_->OnCommand(kIdcChartColumns));
    EXPECT_EQ(iniValue("FuncList", "ItemList"), "1fff");
    // One dialog for each case and one for the cancelled command, so no dialog was opened twice or
    // left out.
    EXPECT_EQ(modal_.count(), std::size(cases) + 1);
}

// The check marks of the group dialog's list.
std::vector<int> checks(const QDialog& dialog) {
    const auto& list = control<QListWidget>(dialog, kIdcCheckList);
    std::vector<int> marks;
    for (int row = 0; row < list.count(); ++row) {
        marks.push_back(list.item(row)->checkState() == Qt::Checked ? 1 : 0);
    }
    return marks;
}

// The group dialog's answer: every group, by its all-groups box.
void chooseAllGroups(QDialog& dialog) {
    // A click toggles the box, so the dialog must open with it off; the caller's document has
    // m_bAllGroups at 0.
    control<QCheckBox>(dialog, kIdcGroupSelectAll).click();
    dialog.accept();
}

TEST_F(ChartLists, GroupChoiceIsCopiedBackIntoTheDocumentAndItsSet) {
    CPrmDataSet& set = *doc_->GetDataSet();
    for (int i = 0; i < set.nFuncCount; ++i) {
        set.stFunc[i].bSelected = 1;
    }
    // Rebuilding with every code selected gives the three groups; the second is then switched off,
    // so the dialog has a mixed choice to show.
    doc_->RebuildCustomList();
    ASSERT_EQ(doc_->m_nGroupCount, 3);
    doc_->m_bAllGroups = 0;
    doc_->m_nGroupFlags[1] = 0;

    std::vector<int> shown;
    auto choose = [&shown](std::vector<int> marks) {
        // The marks are captured by copy because the answer runs later, when the parameter of
        // choose is gone. The list is read into shown before it is changed, so shown holds what
        // the dialog opened with.
        return [&shown, marks](QDialog& dialog) {
            shown = checks(dialog);
            auto& list = control<QListWidget>(dialog, kIdcCheckList);
            for (int row = 0; row < list.count(); ++row) {
                list.item(row)->setCheckState(marks[static_cast<std::size_t>(row)] != 0 ? Qt::Checked
                                                                                        : Qt::Unchecked);
            }
            dialog.accept();
        };
    };
    // Button 2603 opens the dialog with the document's choice.
    modal_.answer(choose({0, 1, 1}), platqt::IDOK);
    ASSERT_TRUE(page_->OnCommand(kIdcChartGroups));
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(std::vector<int>(doc_->m_nGroupFlags.begin(), doc_->m_nGroupFlags.begin() + 3),
              (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(std::vector<int>(set.nGroupOption, set.nGroupOption + 3), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(set.nGroupCount, 3);
    std::vector<int> selected;
    for (int i = 0; i < set.nFuncCount; ++i) {
        selected.push_back(set.stFunc[i].bSelected);
    }
    // Group 0 was unchecked, and its codes F00 and F01 are the first two elements; stFunc counts
    // from 0, unlike the code numbers.
    EXPECT_EQ(selected, (std::vector<int>{0, 0, 1, 1, 1, 1}));
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_TRUE(page_->grid()->redraw());

    // The same choice again, and a cancelled dialog, change nothing.
    doc_->SetModifiedFlag(false);
    // The other command opens the same dialog. Accepting it with an unchanged choice must not mark
    // the document, just as cancelling must not.
    modal_.answer(choose({0, 1, 1}), platqt::IDOK);
    ASSERT_TRUE(page_->OnCommand(kIdcChartGroupDialog));
    modal_.answer({}, platqt::IDCANCEL);
    ASSERT_TRUE(page_->OnCommand(kIdcChartGroupDialog));
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_EQ(modal_.count(), 3u);

    // The all-groups box selects every group.
    modal_.answer(chooseAllGroups, platqt::IDOK);
    ASSERT_TRUE(page_->OnCommand(kIdcChartGroupDialog));
    EXPECT_EQ(doc_->m_bAllGroups, 1);
    EXPECT_EQ(std::vector<int>(set.nGroupOption, set.nGroupOption + 3), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(doc_->IsModified());
}

TEST_F(ChartLists, GroupChoiceCountsTheGroupsOfferedWhateverTheDocumentCounted) {
    CPrmDataSet& set = *doc_->GetDataSet();
    // 0 is what a new document takes from a program that made no group choice yet.
    for (const int counted : {0, 45}) {
        SCOPED_TRACE(counted);
        // Neither number is the three groups the set really has: 0 is too few and 45 too many. The
        // dialog must offer three either way and write that count back.
        doc_->m_nGroupCount = counted;
        doc_->m_bAllGroups = 0;
        doc_->m_nGroupFlags.fill(0);
        modal_.answer(
            [](QDialog& dialog) {
                auto& list = control<QListWidget>(dialog, kIdcCheckList);
                ASSERT_EQ(list.count(), 3);
                list.item(2)->setCheckState(Qt::Checked);
                dialog.accept();
            },
            platqt::IDOK);
        ASSERT_TRUE(page_->OnCommand(kIdcChartGroupDialog));
        EXPECT_EQ(doc_->m_nGroupCount, 3);
        EXPECT_EQ(set.nGroupCount, 3);
        EXPECT_EQ(std::vector<int>(set.nGroupOption, set.nGroupOption + 3), (std::vector<int>{0, 0, 1}));
        // Counted over the whole array, so a flag set beyond the three groups would be noticed as
        // well.
        EXPECT_EQ(std::count(doc_->m_nGroupFlags.begin(), doc_->m_nGroupFlags.end(), 1), 1);
        // Element 4 is C00 in the chosen third group, element 0 is F00 in the first, which was
        // left out.
        EXPECT_EQ(set.stFunc[4].bSelected, 1);
        EXPECT_EQ(set.stFunc[0].bSelected, 0);
    }
}

} // namespace
