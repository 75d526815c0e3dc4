// Value editing on the function-code page of a parameter window: the value box, the value dialog from a
// double click and from the edit button, the commit into the set with its row and the codes it decides
// for, and setting a code back to its default.
#include "chartpagefixture.h"
#include "ids/commandids.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/convert.h"
#include "params/chart/prmfunccodesetvaldlg.h"
#include "platform/qt/resourcetext.h"
#include "testsupport/controls.h"
#include "testsupport/dialoganswerer.h"
#include "testsupport/messageboxanswerer.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

using namespace drovane;
using testsupport::control;
namespace chart = drovane::chart;
using chart::kValueColumn;

// Colours are written blue-green-red, so 0xFF0000 is blue and 0x0000FF is red. Here blue goes with
// an unchanged value and red with a changed one.
constexpr platqt::ColorRef kBlue = 0xFF0000;
constexpr platqt::ColorRef kRed = 0x0000FF;

// One code of a test set.
struct ValueCode {
    const char* name;
    int attribute;
    double low;
    double high;
    double value;
    double defaultValue;
    std::uint8_t special = 0;
    std::uint8_t hex = 0;
    // With 2 the edit button opens the value dialog; with 1 it sends the grid to the value cell
    // instead.
    int editKind = 2;
    std::uint8_t readOnly = 0;
    int group = 0;
};

// Fixture with an open page. A test first fills the set through give, then selects a row, then
// types, clicks or calls a handler, and reads the result from the record, the grid cell and the
// box. boxes_ and modal_ answer the message boxes and dialogs that would otherwise wait for a
// user.
class ChartValueEdit : public apptest::ChartPageTest {
protected:
    void SetUp() override {
        ChartPageTest::SetUp();
        page_ = openPage();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use page_
        // without checking it.
        ASSERT_NE(page_, nullptr);
    }

    // The document's set holds codes (index 1 on) and the page shows them; nothing is modified yet.
    void give(std::initializer_list<ValueCode> codes) {
        CPrmDataSet& set = *doc_->GetDataSet();
        int i = 0;
        for (const ValueCode& c : codes) {
            // The record is taken before i is raised: stFunc[0] gets index 1, and that index is
            // also the grid row.
            SPrdFnc_Data& rec = set.stFunc[i];
            // Some tests call give once per case, so what the former codes left in the record must
            // be wiped.
            std::memset(&rec, 0, sizeof rec);
            rec.nIndex = ++i;
            std::strcpy(rec.szName, c.name);
            rec.bVisible = 1;
            rec.wDispFlags = 1;
            rec.wAttribute = static_cast<std::uint16_t>(c.attribute);
            rec.dMin = c.low;
            rec.dMax = c.high;
            rec.dValue = rec.dRefValue = c.value;
            rec.dDefault = c.defaultValue;
            rec.bSpecial = c.special;
            rec.bHex = c.hex;
            rec.nEditKind = c.editKind;
            rec.bReadOnly = c.readOnly;
            rec.nGroupCode = c.group;
        }
        set.nFuncCount = i;
        set.dN03 = 50;
        page_->m_nLastKind = -1;
        page_->OnInitGrid();
        // Cleared last, so that a flag found set later comes from the edit under test and not from
        // filling the page.
        doc_->SetModifiedFlag(false);
    }

    // A click on row r's value cell (the grid tells of it also when the cell was current already).
    void select(int r) {
        page_->grid()->setCol(chart::kValueColumn);
        page_->grid()->setRow(r);
        page_->OnGridRowColChange();
    }

    QLineEdit& box() { return control<QLineEdit>(*page_, kIdcChartValueBox); }

    // text typed into the value box, then Enter.
    void type(const char* text) {
        box().setFocus();
        box().setText(text);
        // QLineEdit clears its modified flag in setText, so the flag has to be set afterwards;
        // otherwise the box looks untouched.
        box().setModified(true);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&box(), &enter);
    }

    // The next value dialog takes text and OK.
    void answerDialog(const char* text) {
        // Must be called before the action that opens the dialog, since a modal dialog holds its
        // caller until it closes. The lambda keeps only the pointer, so text must still exist
        // then, as a literal does. The reference cast throws if another kind of dialog comes up.
        modal_.answer([text](QDialog& dlg) {
            control<QLineEdit>(dlg, kIdcValueText).setText(text);
            dynamic_cast<CPrmFuncCodeSetValDlg&>(dlg).accept();
        });
    }

    [[nodiscard]] std::string cell(int r, int c) const { return page_->grid()->textMatrix(r, c); }
    [[nodiscard]] SPrdFnc_Data& rec(int i) const { return *doc_->GetRecord(i); }

    CPrmChartEditPage* page_ = nullptr;
    testsupport::MessageBoxAnswerer boxes_;
    testsupport::DialogAnswerer modal_;
};

TEST_F(ChartValueEdit, PageAndDialogShowTheSameText) {
    // The value 1 gets 0, 1, 2 and 3 decimals from attributes 1, 3, 5 and 7. The special byte
    // turns 32767 into OFF for 0x84 and into 999 for 0x81, attribute 75 shows -1 as [P], and the
    // hex flag shows 31 as 0x1F.
    struct Case {
        int attribute;
        std::uint8_t special;
        std::uint8_t hex;
        double value;
        std::string text;
    };
    // The attributes give up to three decimals; 22 follows n03 (50 here).
    const Case cases[] = {
        {1, 0x84, 0, 32767, "OFF"}, {1, 0x81, 0, 32767, "999"}, {75, 0, 0, -1, "[P]"}, {1, 0, 1, 31, "0x1F"},
        {1, 0, 0, 1, "1"},          {3, 0, 0, 1, "1.0"},        {5, 0, 0, 1, "1.00"},  {7, 0, 0, 1, "1.000"},
        {22, 0, 0, 1, "1.00"},      {2, 0, 0, -7, "-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        give({{"F00", c.attribute, -1, 40000, c.value, 0, c.special, c.hex}});
        select(1);
        EXPECT_EQ(box().text().toStdString(), c.text);
        // Box, page and dialog are asked separately, because a difference would make an untouched
        // value change its look when the dialog opens.
        EXPECT_EQ(page_->FormatEditValue(), c.text);
        CPrmFuncCodeSetValDlg dlg(page_, doc_->GetDataSet(), &rec(1), doc_);
        EXPECT_EQ(dlg.FormatValue(c.value), c.text);
    }
}

TEST_F(ChartValueEdit, ValueBoxCommitsWhatTheCodeAccepts) {
    struct Case {
        const char* typed;
        bool refused;
        double stored;
        const char* mark;
        platqt::ColorRef color;
    };
    // Surrounding spaces are trimmed. An empty text and a lone minus are refused like letters, and
    // like 150, which is above the limit of 100. Retyping 10 is a commit too: it marks the
    // document modified but leaves the row unmarked, as the value equals its default.
    const Case cases[] = {
        {"abc", true, 10, " ", kBlue}, {"150", true, 10, " ", kBlue},  {"", true, 10, " ", kBlue},
        {"-", true, 10, " ", kBlue},   {" 55 ", false, 55, "*", kRed}, {"10", false, 10, " ", kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        give({{"F00", 1, 0, 100, 10, 10}, {"F01", 1, 0, 100, 0, 0}});
        select(1);
        ASSERT_EQ(box().text(), "10");
        // The answerer counts over the whole test, so only the difference belongs to this case.
        const std::size_t before = boxes_.count();
        type(c.typed);
        EXPECT_EQ(boxes_.count() - before, c.refused ? 1U : 0U);
        if (c.refused) {
            EXPECT_EQ(boxes_.last().text, platqt::loadString(kIdsValueRefused));
        }
        EXPECT_EQ(rec(1).dValue, c.stored);
        EXPECT_EQ(doc_->IsModified(), !c.refused);
        // After a refusal, box and cell both show the stored 10 again; after a commit both show
        // the newly formatted value, 55 without its spaces.
        EXPECT_EQ(box().text().toStdString(), cell(1, kValueColumn));
        EXPECT_EQ(cell(1, kValueColumn), c.refused ? "10" : c.typed == std::string(" 55 ") ? "55" : c.typed);
        EXPECT_EQ(cell(1, 1), c.mark);
        EXPECT_EQ(foreOf(*page_->grid(), 1, kValueColumn), c.color);
    }
}

TEST_F(ChartValueEdit, ValueBoxCommitsOnFocusLossToTheCodeItShows) {
    give({{"F00", 1, 0, 100, 10, 10}, {"F01", 1, 0, 100, 0, 0}});
    select(1);
    box().setText("20");
    box().setModified(true);
    // The click on another row takes the focus first; the current code may already be the new one.
    page_->m_nCurrentCode = 2;
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&box(), &out);
    // The commit goes to the code whose value the box was filled with, not to m_nCurrentCode, so
    // 20 must not land in code 2.
    EXPECT_EQ(rec(1).dValue, 20);
    EXPECT_EQ(rec(2).dValue, 0);

    // Focus moving on without a change, or after Escape, commits nothing.
    doc_->SetModifiedFlag(false);
    // Selecting refills the box from code 2 and leaves it unmodified, which is why the focus loss
    // that follows commits nothing.
    select(2);
    QCoreApplication::sendEvent(&box(), &out);
    box().setText("30");
    box().setModified(true);
    QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&box(), &escape);
    // Work posted while Escape was handled has to run before the box is read.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(box().text(), "0");
    QCoreApplication::sendEvent(&box(), &out);
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_EQ(rec(2).dValue, 0);
}

TEST_F(ChartValueEdit, ValueBoxFollowsValuesChangedBehindIt) {
    give({{"F00", 1, 0, 100, 10, 10}});
    select(1);
    ASSERT_EQ(doc_->SetValue(1, 30, nullptr), 0); // another window of the document
    EXPECT_EQ(box().text(), "30");
    // Writing the record directly tells no window, unlike SetValue above, so the box learns of it
    // through AfterDriveRead.
    rec(1).dValue = 40; // a drive read
    page_->AfterDriveRead();
    EXPECT_EQ(box().text(), "40");

    // What the user is typing stays.
    box().setText("5");
    // The modified flag protects text being typed: SetValue then stores 60, but neither that
    // change nor RefreshRows may overwrite the 5.
    box().setModified(true);
    ASSERT_EQ(doc_->SetValue(1, 60, nullptr), 0);
    page_->RefreshRows();
    EXPECT_EQ(box().text(), "5");
}

TEST_F(ChartValueEdit, CommitThatTheSetDoesNotTakeChangesNothingOrSaysWhy) {
    // A read-only code stops silently; u97 takes only 0..5 whatever its limits say.
    give({{"F00", 1, 0, 100, 10, 10, 0, 0, 2, 1}, {"u97", 1, 0, 9, 0, 0}});
    select(1);
    type("20");
    EXPECT_EQ(boxes_.count(), 0U);
    EXPECT_EQ(rec(1).dValue, 10);
    EXPECT_EQ(box().text(), "10");

    select(2);
    // 7 lies inside the limits 0 to 9 given above, so the refusal comes from the set and is shown
    // with the set's own text for code 2.
    type("7");
    ASSERT_EQ(boxes_.count(), 1U);
    EXPECT_EQ(boxes_.last().text, doc_->GetDataSet()->GetCodeErrorText(2));
    EXPECT_EQ(rec(2).dValue, 0);
    EXPECT_EQ(cell(2, kValueColumn), "0");
    EXPECT_EQ(box().text(), "0");
    EXPECT_FALSE(doc_->IsModified());
}

TEST_F(ChartValueEdit, InfluenceCodeRefillsEveryRowAndKeepsTreeAndRow) {
    // F03 has attribute 22, whose decimals follow n03, so editing n03 must change a row other than
    // its own. n03 and n04 are in group 9 and the others in group 0, which lets a group filter
    // hide rows 1 and 2.
    give({{"F03", 22, 0, 1000, 50, 50},
          {"F04", 1, 0, 100, 3, 3},
          {"n03", 1, 0, 1000, 50, 50, 0, 0, 2, 0, 9},
          {"n04", 1, 0, 1000, 50, 50, 0, 0, 2, 0, 9}});
    // The group item that lists n03 and not F03.
    QTreeWidgetItem* group = nullptr;
    // Group items are selected in turn until one leaves row 3 visible and hides row 1; a hidden
    // row has height 0. The loop stops there, so the found item stays current for the edit.
    for (int slot = 0; slot < 100 && group == nullptr; ++slot) {
        QTreeWidgetItem* item = page_->treeItem(slot);
        if (item == nullptr || item->data(0, Qt::UserRole + 1).toInt() != chart::kFilterGroup) {
            continue;
        }
        page_->tree()->setCurrentItem(item);
        page_->OnTreeSelect(item);
        if (page_->grid()->rowHeight(3) != 0 && page_->grid()->rowHeight(1) == 0) {
            group = item;
        }
    }
    ASSERT_NE(group, nullptr);
    const QString groupText = group->text(0);
    EXPECT_EQ(cell(1, kValueColumn), "50.00");
    // Planted in a row that the edit does not touch: its disappearance shows that rows beyond the
    // edited one are refilled.
    page_->grid()->setTextMatrix(2, 3, "stale");

    select(3);
    type("700");
    EXPECT_EQ(doc_->GetDataSet()->dN03, 700);
    EXPECT_EQ(cell(1, kValueColumn), "50.0"); // attribute 22 shows one decimal above 600
    EXPECT_NE(cell(2, 3), "stale");
    ASSERT_NE(page_->tree()->currentItem(), nullptr);
    EXPECT_EQ(page_->tree()->currentItem()->text(0), groupText);
    EXPECT_EQ(page_->m_nCurrentCode, 3);
    EXPECT_EQ(page_->grid()->row(), 3);
    EXPECT_EQ(page_->grid()->rowHeight(1), 0); // the group's filter still holds
}

TEST_F(ChartValueEdit, DialogEditsRoundFromTheGridAndNotFromTheButton) {
    struct Case {
        ValueCode code;
        bool button;
        const char* typed;
        double stored;
        const char* shown;
    };
    // Attribute 5 has two decimals. A double click rounds 12.3456 to 12.35 before storing, while
    // the button stores 12.3456 and only shows 12.35. Special texts are read back as their values,
    // so off becomes 32767.
    const Case cases[] = {
        {{"F00", 5, 0, 100, 1, 1}, false, "12.3456", 12.35, "12.35"},
        {{"F00", 5, 0, 100, 1, 1}, true, "12.3456", 12.3456, "12.35"},
        {{"F00", 1, 0, 100, 1, 1, 0x84}, false, "off", 32767, "OFF"},
        {{"F00", 1, 0, 100, 1, 1, 0, 1}, false, "1F", 31, "0x1F"}, // read as the hexadecimal it shows
        {{"F00", 75, -1, 100, 1, 1}, true, "[P]", -1, "[P]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.button ? " button" : " double click"));
        // The code sits in row 2 so that m_nUndoRow can be told both from 0, which means nothing
        // is left to undo, and from the first row.
        give({{"F99", 1, 0, 9, 0, 0}, c.code});
        select(2);
        answerDialog(c.typed);
        if (c.button) {
            EXPECT_TRUE(page_->OnCommand(kIdcChartEdit));
        } else {
            page_->OnGridDblClick();
        }
        EXPECT_DOUBLE_EQ(rec(2).dValue, c.stored);
        EXPECT_EQ(cell(2, kValueColumn), c.shown);
        EXPECT_EQ(box().text().toStdString(), c.shown);
        EXPECT_EQ(page_->m_nUndoRow, 2);
        EXPECT_EQ(page_->m_dUndoValue, 1);
        page_->UndoLastEdit();
        EXPECT_EQ(rec(2).dValue, 1);
        EXPECT_EQ(page_->m_nUndoRow, 0);
    }
}

TEST_F(ChartValueEdit, EditButtonByEditKind) {
    // One code for each path: F00 has edit kind 1, F01 is read-only with kind 2, and F02 is a
    // writable kind 2 code that opens the dialog.
    give({{"F00", 1, 0, 100, 1, 4, 0, 0, 1}, {"F01", 1, 0, 100, 1, 4, 0, 0, 2, 1}, {"F02", 1, 0, 9, 0, 0}});
    page_->grid()->setCol(2);
    page_->grid()->setRow(1);
    EXPECT_TRUE(page_->OnCommand(kIdcChartEdit));
    EXPECT_TRUE(modal_.dialogs().empty()); // chosen from a list: the grid goes to the value cell
    EXPECT_EQ(page_->grid()->col(), kValueColumn);
    EXPECT_EQ(control<QLineEdit>(*page_, kIdcChartCodeBox).text(), "F00");
    EXPECT_EQ(control<QLineEdit>(*page_, kIdcChartDefaultBox).text(), "4");

    select(2); // read-only
    EXPECT_TRUE(page_->OnCommand(kIdcChartEdit));
    page_->OnGridDblClick();
    EXPECT_TRUE(modal_.dialogs().empty());
    EXPECT_FALSE(doc_->IsModified());

    select(3);
    // A rejected dialog still counts as opened, so one dialog and an unmodified document show that
    // cancelling stores nothing.
    modal_.answer({}, QDialog::Rejected);
    EXPECT_TRUE(page_->OnCommand(kIdcChartEdit));
    EXPECT_EQ(modal_.dialogs().size(), 1U);
    EXPECT_FALSE(doc_->IsModified());
}

TEST_F(ChartValueEdit, SetDefaultNeedsTheSelectedCode) {
    give({{"F00", 1, 0, 100, 7, 4}, {"F01", 1, 0, 100, 7, 4}});
    struct Case {
        int current;
        int rowSel;
    };
    // Three states that do not name one code: current code 0, current code 5 in a set of two, and
    // a selection reaching from row 1 to row 2.
    for (const Case c : {Case{0, 1}, Case{5, 1}, Case{1, 2}}) {
        select(1);
        // Assigned after select, because selecting a row sets the current code itself.
        page_->m_nCurrentCode = c.current;
        page_->grid()->setRowSel(c.rowSel);
        EXPECT_TRUE(page_->OnCommand(kIdcChartSetDefault));
        EXPECT_EQ(boxes_.last().text, platqt::loadString(kIdsSelectCodeFirst));
    }
    EXPECT_EQ(boxes_.count(), 3U);
    EXPECT_EQ(rec(1).dValue, 7);
    EXPECT_FALSE(doc_->IsModified());
}

TEST_F(ChartValueEdit, SetDefaultFromTheViewAndOnTheDiffersItem) {
    give({{"F00", 1, 0, 100, 7, 4}, {"F01", 1, 0, 100, 7, 4}, {"F02", 1, 0, 100, 7, 4, 0, 0, 2, 1}});
    // Under this item a row stays visible while its value is off its default, so row 1 (7 against
    // 4) must vanish once 4 is set.
    page_->OnTreeSelect(page_->treeItem(page_->m_nDifferSlot));
    page_->tree()->setCurrentItem(page_->treeItem(page_->m_nDifferSlot));
    ASSERT_NE(page_->grid()->rowHeight(1), 0);

    // The read-only code: the set refuses, and says why.
    select(3);
    EXPECT_TRUE(page_->OnCommand(kIdcChartSetDefault));
    ASSERT_EQ(boxes_.count(), 1U);
    EXPECT_EQ(boxes_.last().text, doc_->GetDataSet()->GetCodeErrorText(3));
    EXPECT_EQ(rec(3).dValue, 7);

    select(1);
    EXPECT_TRUE(view_->OnCommand(drovane::kIdSetDefault));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(boxes_.count(), 1U);
    EXPECT_EQ(rec(1).dValue, 4);
    EXPECT_EQ(cell(1, 1), " ");
    EXPECT_EQ(cell(1, kValueColumn), "4");
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_EQ(page_->m_nUndoRow, 1);
    EXPECT_EQ(page_->m_dUndoValue, 7);
    EXPECT_EQ(page_->grid()->rowHeight(1), 0); // no longer off its default
    EXPECT_NE(page_->grid()->rowHeight(2), 0);
}

TEST_F(ChartValueEdit, GridCellValueIsCheckedAsTheDialogChecksIt) {
    give({{"F00", 1, 0, 100, 10, 10}});
    select(1);
    // The refused text already stands in the cell, so validation has to put 10 back besides
    // returning false.
    page_->grid()->setTextMatrix(1, kValueColumn, "abc");
    EXPECT_FALSE(page_->ValidateGridValue("abc"));
    EXPECT_EQ(boxes_.last().text, platqt::loadString(kIdsCellRefused));
    EXPECT_EQ(cell(1, kValueColumn), "10");
    // 0 is the lower limit and is still accepted; it differs from the default 10, hence the mark.
    EXPECT_TRUE(page_->ValidateGridValue("0"));
    EXPECT_EQ(rec(1).dValue, 0);
    EXPECT_EQ(cell(1, 1), "*");
}

} // namespace
