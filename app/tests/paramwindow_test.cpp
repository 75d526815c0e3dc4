// A parameter window from end to end, in both languages: a document read from a drive on a
// pseudo-terminal, a group chosen in the tree, a changed code written to the drive through the write
// button, the drive's value read back through the read button, and a code found by its title.
// With DROVANE_GRAB_DIR set, the window is also saved there as a picture at each step.
#include "drivesim/settable.h"
#include "ids/resourceids.h"
#include "Kestrom.h"
#include "paramdocfixture.h"
#include "params/chart/prmchartedit.h"
#include "params/chart/prmchartlogic.h"
#include "params/document/prmeditview.h"
#include "platform/qt/childframe.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/grid.h"
#include "testsupport/controls.h"
#include "testsupport/menuclicks.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <vector>

namespace {

class ParamWindowTest : public apptest::ParamDocTest, public testing::WithParamInterface<const char*> {
protected:
    ParamWindowTest() { setIni("Language", "Language", GetParam()); }

    void grab(QWidget& window, const char* step) const {
        if (const char* folder = std::getenv("DROVANE_GRAB_DIR")) {
            window.grab().save(QString("%1/paramwindow_%2_%3.png").arg(folder, GetParam(), step));
        }
    }

    [[nodiscard]] static std::vector<int> shownRows(const platqt::Grid& grid) {
        std::vector<int> rows;
        for (int r = 1; r < grid.rows(); ++r) {
            if (grid.rowHeight(r) != 0) {
                rows.push_back(r);
            }
        }
        return rows;
    }
};

TEST_P(ParamWindowTest, ReadChooseWriteReadBackAndFind) {
    letTransferEnd();
    CSdpEditDoc* doc = newDocument(1);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CPrmEditView*>(doc->views().front());
    ASSERT_NE(view, nullptr);
    auto* page = dynamic_cast<CPrmChartEditPage*>(view->chartPage());
    ASSERT_NE(page, nullptr);
    QWidget& window = *view->GetParentFrame();
    window.resize(1100, 700);
    window.show();
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(page->m_bGridReady, 1);
    CPrmDataSet& set = *doc->GetDataSet();
    platqt::Grid& grid = *page->grid();
    ASSERT_EQ(grid.rows(), kestrom::funcCount(set) + 1);
    grab(window, "1_read");

    // Group F (number "00") in the tree lists its visible codes only.
    QTreeWidgetItem* groupF = nullptr;
    for (int slot = 2; slot < page->m_nDifferSlot; ++slot) {
        if (QTreeWidgetItem* item = page->treeItem(slot); item != nullptr && item->text(0).startsWith("00")) {
            groupF = item;
        }
    }
    ASSERT_NE(groupF, nullptr);
    const QString groupText = groupF->text(0);
    page->tree()->setCurrentItem(groupF);
    page->OnTreeSelect(groupF);
    const int f07 = srvPrd_Func_Get(&set, "F07");
    const std::vector<int> shown = shownRows(grid);
    ASSERT_FALSE(shown.empty());
    for (const int row : shown) {
        EXPECT_EQ(set.GetRecord(row)->nGroupCode, set.GetRecord(f07)->nGroupCode) << row;
    }
    EXPECT_NE(std::find(shown.begin(), shown.end(), f07), shown.end());

    // F07 changed as the value editor does; the write button writes the changed codes.
    SPrdFnc_Data& rec = *set.GetRecord(f07);
    const double written = rec.dMax;
    ASSERT_EQ(doc->SetValue(f07, written, nullptr), 0);
    EXPECT_EQ(grid.textMatrix(f07, 1), "*");
    grab(window, "2_changed");
    modal_.answer(
        [](QDialog& d) {
            testsupport::control<QAbstractButton>(d, drovane::kIdcWriteChanged).click();
            d.accept();
        },
        QDialog::Accepted);
    letTransferEnd();
    boxes_.answer(platqt::IDOK);
    ASSERT_TRUE(page->OnCommand(drovane::kIdcChartWrite));
    EXPECT_EQ(line_.word(rec.nGroupCode, rec.nNumber), drivesim::wordOf(set, rec, written));

    // The drive's F07 changes; the read button brings it into the row, and the tree keeps group F.
    line_.setWord(rec.nGroupCode, rec.nNumber, drivesim::wordOf(set, rec, rec.dMin));
    modal_.answer([](QDialog& d) { d.accept(); }, QDialog::Accepted);
    letTransferEnd();
    ASSERT_TRUE(page->OnCommand(drovane::kIdcChartRead));
    EXPECT_DOUBLE_EQ(rec.dValue, rec.dMin);
    EXPECT_EQ(grid.textMatrix(f07, 4), CPrmDataSet::FormatValue(rec, 0, set.dN03, set.nInitSet, set.dU98));
    ASSERT_NE(page->tree()->currentItem(), nullptr);
    EXPECT_EQ(page->tree()->currentItem()->text(0), groupText);
    EXPECT_EQ(shownRows(grid), shown);
    grab(window, "3_readback");

    // The find button: F07 by its title.
    const std::string title = rec.szTitle;
    modal_.answer(
        [&title](QDialog& d) {
            testsupport::control<QLineEdit>(d, drovane::kIdcFindText).setText(QString::fromStdString(title));
            d.accept();
        },
        QDialog::Accepted);
    ASSERT_TRUE(page->OnCommand(drovane::kIdcChartFind));
    const std::vector<int> found = shownRows(grid);
    EXPECT_NE(std::find(found.begin(), found.end(), f07), found.end());
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(page->m_nCurrentCode, found.front());
    EXPECT_EQ(page->tree()->currentItem(), page->treeItem(page->m_nFindSlot));
    grab(window, "4_found");
    EXPECT_EQ(modal_.pendingAnswers(), 0u);
}

// The colour of a code's value cell.
platqt::ColorRef valueColour(platqt::Grid& grid, int row) {
    const QSignalBlocker quiet(&grid);
    const int wasRow = grid.row();
    const int wasCol = grid.col();
    grid.setRow(row);
    grid.setCol(drovane::chart::kValueColumn);
    const platqt::ColorRef colour = grid.cellForeColor();
    grid.setRow(wasRow);
    grid.setCol(wasCol);
    return colour;
}

// Two codes changed in the window and written with read-back through the write button: once the drive
// took them they are no longer marked; a drive that refuses leaves them marked.
TEST_P(ParamWindowTest, AWriteWithReadBackClearsTheChangedMarks) {
    struct Case {
        const char* what;
        std::uint16_t scope;
        bool busy;
        bool marked;
    } const cases[] = {
        {"the changed codes", drovane::kIdcWriteChanged, false, false},
        {"all codes", drovane::kIdcWriteAll, false, false},
        {"a busy drive refuses", drovane::kIdcWriteChanged, true, true},
    };
    letTransferEnd();
    CSdpEditDoc* doc = newDocument(1);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CPrmEditView*>(doc->views().front());
    ASSERT_NE(view, nullptr);
    auto* page = dynamic_cast<CPrmChartEditPage*>(view->chartPage());
    ASSERT_NE(page, nullptr);
    view->GetParentFrame()->show();
    QCoreApplication::sendPostedEvents();
    CPrmDataSet& set = *doc->GetDataSet();
    platqt::Grid& grid = *page->grid();
    const int codes[] = {srvPrd_Func_Get(&set, "F07"), srvPrd_Func_Get(&set, "F08")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        line_.bank().withDrive(line_.station(), [&c](drivesim::SimulatedDrive& d) { d.setBusy(c.busy); });
        for (const int code : codes) {
            SPrdFnc_Data& rec = *set.GetRecord(code);
            ASSERT_EQ(doc->SetValue(code, rec.dValue == rec.dMax ? rec.dMin : rec.dMax, nullptr), 0);
            ASSERT_EQ(valueColour(grid, code), drovane::chart::kChangedColor);
        }
        modal_.answer(
            [&c](QDialog& d) {
                testsupport::control<QAbstractButton>(d, c.scope).click();
                testsupport::control<QAbstractButton>(d, drovane::kIdcWriteReread).setChecked(true);
                d.accept();
            },
            QDialog::Accepted);
        letTransferEnd();
        boxes_.answer(platqt::IDOK);
        ASSERT_TRUE(page->OnCommand(drovane::kIdcChartWrite));
        for (const int code : codes) {
            const SPrdFnc_Data& rec = *set.GetRecord(code);
            SCOPED_TRACE(rec.szName);
            EXPECT_EQ(rec.bChanged != 0 || rec.nTransferMark != 0, c.marked);
            EXPECT_EQ(valueColour(grid, code) != drovane::chart::kNormalColor, c.marked);
            if (!c.marked) {
                EXPECT_EQ(line_.word(rec.nGroupCode, rec.nNumber), drivesim::wordOf(set, rec, rec.dValue));
            }
        }
    }
    EXPECT_EQ(modal_.pendingAnswers(), 0u);
}

// Every button of window lies inside it and inside each window it lies in, and the buttons of the
// function-code page show their whole texts side by side.
void expectEveryButtonWhole(QWidget& window) {
    const auto buttons = window.findChildren<QAbstractButton*>();
    ASSERT_GE(buttons.size(), 11);
    std::vector<QRect> pageButtons;
    for (const QAbstractButton* b : buttons) {
        if (!b->isVisibleTo(&window)) {
            continue;
        }
        const QRect inWindow(b->mapTo(&window, QPoint(0, 0)), b->size());
        EXPECT_TRUE(window.rect().contains(inWindow))
            << b->text().toStdString() << " at " << inWindow.x() << "," << inWindow.y() << " "
            << inWindow.width() << "x" << inWindow.height() << " in " << window.width() << "x"
            << window.height();
        if (dynamic_cast<const CPrmChartEditPage*>(b->parentWidget()) != nullptr) {
            const QStyle* style = b->style();
            const int text = b->fontMetrics().horizontalAdvance(b->text()) +
                             style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                             2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            EXPECT_LE(text, b->width()) << b->text().toStdString() << " shows its whole text";
            for (const QRect& other : pageButtons) {
                EXPECT_FALSE(other.intersects(b->geometry())) << b->text().toStdString() << " covers another";
            }
            pageButtons.push_back(b->geometry());
        }
        bool shown = true;
        for (const QWidget* w = b->parentWidget(); w != &window; w = w->parentWidget()) {
            shown = shown && w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size()));
        }
        EXPECT_TRUE(shown) << b->text().toStdString() << " is cut by a window it lies in";
    }
}

TEST_P(ParamWindowTest, AtTheShippedSizeEveryButtonLiesInsideANewWindow) {
    QWidget& main = *theApp.mainFrameWindow();
    main.resize(800, 600);
    main.show();
    QCoreApplication::processEvents();
    CSdpEditDoc* doc = newDocument();
    ASSERT_NE(doc, nullptr);
    QWidget& window = *doc->views().front()->GetParentFrame();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.isVisible());
    const QRect area = window.parentWidget()->rect();
    const QRect frame = window.geometry();
    ASSERT_TRUE(area.contains(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << " area " << area.width() << "x" << area.height();
    expectEveryButtonWhole(window);
}

// Each window opened after another starts a step further from the corner and gives up what passes the
// main window's edge; none of them cuts a button, nor do they once cascaded from the Window menu.
TEST_P(ParamWindowTest, EveryButtonShowsWholeInWindowsOpenedOneAfterAnother) {
    CMainFrame& main = *theApp.mainFrameWindow();
    main.resize(800, 600);
    main.show();
    QCoreApplication::processEvents();
    std::vector<QWidget*> windows;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        CSdpEditDoc* doc = newDocument();
        ASSERT_NE(doc, nullptr);
        windows.push_back(doc->views().front()->GetParentFrame());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        expectEveryButtonWhole(*windows.back());
    }
    main.UpdateCommandUi();
    const auto cascade = main.commandActions(platqt::kIdWindowCascade);
    ASSERT_FALSE(cascade.empty());
    QAction* windowMenu = nullptr;
    for (QAction* title : main.menuBar()->actions()) {
        if (title->menu() != nullptr && title->menu()->actions().contains(cascade.front())) {
            windowMenu = title;
        }
    }
    ASSERT_NE(windowMenu, nullptr);
    ASSERT_NE(testsupport::chooseFromMenuBar(*main.menuBar(), windowMenu->text(), cascade.front()->text()),
              nullptr);
    testsupport::runChosenCommands(main);
    QCoreApplication::processEvents();
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        expectEveryButtonWhole(*window);
    }
}

// A window opened while another is maximised opens maximised too, fitted to the main window's area: its
// buttons and drive box show, and the area has no scroll bars.
TEST_P(ParamWindowTest, AWindowOpenedOverAMaximisedOneOpensMaximisedAndFitted) {
    CMainFrame& main = *theApp.mainFrameWindow();
    main.resize(800, 600);
    main.show();
    QCoreApplication::processEvents();
    CSdpEditDoc* first = newDocument();
    ASSERT_NE(first, nullptr);
    first->views().front()->GetParentFrame()->showMaximized();
    QCoreApplication::processEvents();
    CSdpEditDoc* second = newDocument();
    ASSERT_NE(second, nullptr);
    platqt::ChildFrame& window = *second->views().front()->GetParentFrame();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(main.activeChildFrame(), &window);
    EXPECT_TRUE(window.isMaximized());
    const QRect area = main.mdiArea()->viewport()->rect();
    EXPECT_EQ(window.geometry(), area)
        << window.width() << "x" << window.height() << " in " << area.width() << "x" << area.height();
    EXPECT_FALSE(main.mdiArea()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(main.mdiArea()->verticalScrollBar()->isVisible());
    expectEveryButtonWhole(window);
}

INSTANTIATE_TEST_SUITE_P(Languages, ParamWindowTest, testing::Values("ENG", "CHS"));

} // namespace
