// The spare controls as a user drives them: the list's held arrow keys and what it paints, the tabbed
// combo box, the elapsed-time progress dialog on a clock of the test's, and the notices of the repeat
// button and the radio button.
#include "kestrom/paramset.h"
#include "platform/qt/colorref.h"
#include "platform/qt/controlid.h"
#include "platform/qt/notifyevent.h"
#include "testsupport/controls.h"
#include "testsupport/eventpump.h"
#include "ui/controls/clistctrl.h"
#include "ui/controls/comboboxtab.h"
#include "ui/controls/pushbutton.h"
#include "ui/controls/radio.h"
#include "ui/controls/tooltipbutton.h"
#include "ui/progress/simpleprogressdlg.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <vector>

namespace {

using ParentWindow = testsupport::NotifiedWindow;
using Notice = ParentWindow::Notice;

// Sends the event straight to the widget, so it needs no focus and has been handled on return.
// autoRepeat marks the events a held key produces, as opposed to its first press and its real
// release.
void key(QWidget& widget, QEvent::Type type, int code, bool autoRepeat) {
    QKeyEvent event(type, code, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&widget, &event);
}

// The second button argument is the state after the event, so a release reports no button as held.
// The position is given in the widget's own coordinates.
void mouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, QPointF at) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

class ListCtrl : public ::testing::Test {
protected:
    // Nine columns of 60 pixels take 540 of the 600, so the columns the tests look at lie within
    // the view. Row 0 is current at the start, which the row numbers in the tests count from.
    explicit ListCtrl(int rows = 30) {
        for (int column = 0; column < 9; ++column) {
            list_.InsertColumn(column, QString::number(column), 60);
        }
        for (int row = 0; row < rows; ++row) {
            list_.InsertItem(row, QStringLiteral("F%1").arg(row, 2, 10, QChar('0')));
        }
        list_.resize(600, 300);
        list_.setCurrentIndex(list_.model()->index(0, 0));
    }
    CCListCtrl list_;
};

TEST_F(ListCtrl, AHeldArrowKeyStepsTenTimesThenJumpsEight) {
    // The keyboard's repeat sends a release between two presses; only the real release ends the hold.
    const struct {
        int key;
        int presses;
        int row; // after the presses
    } steps[] = {
        // One row a press, as the list itself moves, for ten presses.
        {Qt::Key_Down, 10, 10},
        // Then eight rows a press; past the end the last row, and the count starts again.
        {Qt::Key_Down, 1, 18},
        {Qt::Key_Down, 1, 26},
        {Qt::Key_Down, 1, 29},
        {Qt::Key_Down, 10, 29},
        {Qt::Key_Down, 1, 29},
        // Up counts on its own; before the first row, row 0.
        {Qt::Key_Up, 10, 19},
        {Qt::Key_Up, 2, 3},
        {Qt::Key_Up, 1, 0},
    };
    // Zero stands for no key yet, so nothing is released before the first entry.
    int previousKey = 0;
    // The entries build on one another. Down goes from 10 to 18 and 26, and the next jump would be
    // 34, so it stops at 29. Ten single steps then stay there, as does the jump after them. Up
    // goes ten rows to 19, then to 11 and 3, and the last jump would be -5, so it ends at 0.
    for (const auto& s : steps) {
        // A real release is sent only when the key changes. Entries with the same key are
        // therefore one long hold, and the count of presses carries over between them.
        if (s.key != previousKey && previousKey != 0) {
            key(list_, QEvent::KeyRelease, previousKey, false);
        }
        for (int i = 0; i < s.presses; ++i) {
            // Only the very first press of a hold is not a repeat.
            key(list_, QEvent::KeyPress, s.key, s.key == previousKey || i > 0);
            key(list_, QEvent::KeyRelease, s.key, true);
        }
        previousKey = s.key;
        EXPECT_EQ(list_.currentIndex().row(), s.row) << "key " << s.key << " after " << s.presses;
        // The jump has to move the selection along with the current row and not extend it.
        EXPECT_EQ(list_.selectionModel()->selectedRows().size(), 1);
    }
    key(list_, QEvent::KeyRelease, Qt::Key_Up, false);
    key(list_, QEvent::KeyPress, Qt::Key_Down, false);
    EXPECT_EQ(list_.currentIndex().row(), 1) << "a new hold steps one row again";

    key(list_, QEvent::KeyRelease, Qt::Key_Down, false);
    list_.setCurrentIndex(list_.model()->index(0, 0));
    // Ten single steps and one jump of eight bring the row to 18, so the next repeat would jump
    // again to 26 if the counters were not reset.
    for (int i = 0; i < 11; ++i) {
        key(list_, QEvent::KeyPress, Qt::Key_Down, i > 0);
    }
    ASSERT_EQ(list_.currentIndex().row(), 18);
    list_.ResetKeyCounters();
    key(list_, QEvent::KeyPress, Qt::Key_Down, true);
    EXPECT_EQ(list_.currentIndex().row(), 19) << "counters reset: one row";
}

TEST_F(ListCtrl, PaintsTheChangedValueInBlueWithinGridLines) {
    SPrdFnc_Data changed{};
    changed.bChanged = 1;
    changed.dValue = 5;
    changed.dRefValue = 4;
    // Still marked as changed, but equal to its reference. Both the mark and a difference are
    // needed for blue.
    SPrdFnc_Data same = changed;
    same.dValue = 4;
    list_.SetItemData(1, &changed);
    list_.SetItemData(2, &same);
    for (int row : {1, 2}) {
        // Text much wider than the 60 pixel column makes sure that the cell has plenty of text
        // pixels to count.
        list_.SetItemText(row, 3, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
    }
    // Keeps the selection away from rows 1 and 2, since a selected row is painted in the
    // selection's colours and never in blue.
    list_.setCurrentIndex(list_.model()->index(0, 0));
    ASSERT_EQ(list_.GetItemData(1), &changed);
    const QImage image = list_.viewport()->grab().toImage();
    const auto bluePixels = [&](int row) {
        const QRect cell = list_.visualRect(list_.model()->index(row, 3));
        int blue = 0;
        // The loops stop before the last row and column of the cell, which belong to the grid
        // lines. Only pure blue counts; blended pixels at the edges of letters do not.
        for (int y = cell.top(); y < cell.bottom(); ++y) {
            for (int x = cell.left(); x < cell.right(); ++x) {
                blue += image.pixelColor(x, y) == QColor(0, 0, 255) ? 1 : 0;
            }
        }
        return blue;
    };
    EXPECT_GT(bluePixels(1), 0);
    EXPECT_EQ(bluePixels(2), 0);
    const QRect cell = list_.visualRect(list_.model()->index(2, 1));
    // Grid lines run along the bottom and right edges of a cell. The grey has three equal parts,
    // so the byte order of the colour makes no difference.
    EXPECT_EQ(image.pixelColor(cell.center().x(), cell.bottom()), platqt::fromColorRef(0xC0C0C0));
    EXPECT_EQ(image.pixelColor(cell.right(), cell.center().y()), platqt::fromColorRef(0xC0C0C0));
}

TEST_F(ListCtrl, RemembersTheLastRightClick) {
    mouse(*list_.viewport(), QEvent::MouseButtonPress, Qt::LeftButton, {5, 6});
    mouse(*list_.viewport(), QEvent::MouseButtonPress, Qt::RightButton, {40, 30});
    // A left click after the right one must not replace the remembered point.
    mouse(*list_.viewport(), QEvent::MouseButtonPress, Qt::LeftButton, {7, 8});
    QPoint point;
    list_.GetLastRightClickPoint(point);
    EXPECT_EQ(point, QPoint(40, 30));
}

TEST(ComboBoxTab, KeepsItsStopsOnARefusalAndComparesTexts) {
    CComBoBoxTab combo;
    const int stops[] = {30, 80};
    // SetTabStops answers 1 when it takes the stops and 0 when it refuses. A negative count is
    // refused and leaves the earlier stops alone, while a count of 0 is valid, even with a null
    // pointer, and clears them.
    EXPECT_EQ(combo.SetTabStops(2, stops), 1);
    EXPECT_EQ(combo.SetTabStops(-1, stops), 0);
    EXPECT_EQ(combo.tabStops(), (std::vector<int>{30, 80}));
    combo.AddString(QStringLiteral("b\t2"), 0x0000FF);
    combo.AddString(QStringLiteral("a\t1"));
    // CompareItem takes two item indexes and answers with a sign. Item 0 is still "b", so the
    // strings stay in the order they were added.
    EXPECT_GT(combo.CompareItem(0, 1), 0);
    EXPECT_LT(combo.CompareItem(1, 0), 0);
    EXPECT_EQ(combo.CompareItem(1, 1), 0);
    EXPECT_EQ(combo.itemData(0).value<platqt::ColorRef>(), 0x0000FFU);
    EXPECT_EQ(combo.SetTabStops(0, nullptr), 1);
    EXPECT_TRUE(combo.tabStops().empty());
}

// The dialog on a clock the test moves.
class ClockedProgress : public CUieSimpleProgressDlg {
public:
    using CUieSimpleProgressDlg::CUieSimpleProgressDlg;
    std::uint32_t now = 0;

protected:
    std::uint32_t tickCount() override { return now; }
};

TEST(SimpleProgressDlg, FillsOverItsDurationAndReportsCancel) {
    const struct {
        int asked;
        int duration, poll, timeout;
    } cases[] = {{40, 100, 100, 200}, {8000, 8000, 200, 16000}};
    for (const auto& c : cases) {
        // 40 is raised to the shortest duration, 100, whereas 8000 is kept and polled less often.
        // In both cases the timeout is twice the duration.
        CUieSimpleProgressDlg dialog(c.asked);
        EXPECT_EQ(dialog.duration(), c.duration);
        EXPECT_EQ(dialog.m_nPollPeriod, c.poll);
        EXPECT_EQ(dialog.m_nTimeout, c.timeout);
        EXPECT_EQ(dialog.m_bCancelEnabled, 1);
        EXPECT_FALSE(dialog.m_pfnThreadProc);
    }
    ClockedProgress dialog(2000);
    // A start far from zero shows that progress is taken from the difference of the ticks and not
    // from the clock itself.
    dialog.now = 1'000'000;
    dialog.m_dwStartTick = dialog.now;
    const struct {
        std::uint32_t elapsed;
        int percent;
    } ticks[] = {{0, 0}, {500, 25}, {2000, 100}, {9000, 100}};
    // 500 of 2000 is 25 percent, and past the duration the result stays at 100.
    for (const auto& t : ticks) {
        dialog.now = dialog.m_dwStartTick + t.elapsed;
        EXPECT_EQ(dialog.QueryProgress(0), t.percent) << t.elapsed;
    }
    // Query 1 asks for the cancel and itself answers 0. From then on query 0 reports -31 in place
    // of a percentage, so the order of these calls matters. A query it does not know gets 0.
    EXPECT_EQ(dialog.QueryProgress(1), 0);
    EXPECT_EQ(dialog.QueryProgress(0), -31);
    EXPECT_EQ(dialog.QueryProgress(7), 0);
}

TEST(SimpleProgressDlg, ClosesAsDoneOnceTheTimeHasPassedOrAsCancelled) {
    for (const bool cancel : {false, true}) {
        ClockedProgress dialog(1000);
        // The dialog is never run. Initialisation and timer ticks are called by hand, so that each
        // poll falls exactly where the test has set the clock.
        dialog.OnInitDialog();
        dialog.now += 400;
        dialog.OnTimer(drovane::IDT_PROGRESS_POLL);
        EXPECT_EQ(dialog.m_nState, drovane::ProgressProtocol::kRunning);
        // 400 of 1000 is 40 percent.
        EXPECT_EQ(dialog.m_nLastPos, 40);
        // When cancelled, the clock stays at 400, so the end can come only from the cancel.
        // Otherwise 400 + 600 reaches the full duration. Either way it is the next poll that
        // notices and sets state and result.
        if (cancel) {
            dialog.OnCancel();
        } else {
            dialog.now += 600;
        }
        dialog.OnTimer(drovane::IDT_PROGRESS_POLL);
        EXPECT_EQ(dialog.m_nState,
                  cancel ? drovane::ProgressProtocol::kEnded : drovane::ProgressProtocol::kCompleted);
        EXPECT_EQ(dialog.m_nResult, cancel ? -1 : 0);
    }
}

class PushButton : public ::testing::Test {
protected:
    PushButton() {
        platqt::setControlId(button_, 2300);
        button_->resize(80, 24);
    }
    void press() { mouse(*button_, QEvent::MouseButtonPress, Qt::LeftButton, {10, 10}); }

    ParentWindow parent_;
    // Owned by parent_, which deletes it as a Qt child. It has to be declared after parent_, whose
    // address it is given.
    CUiePushButton* button_ = new CUiePushButton(QStringLiteral("+"), &parent_);
};

TEST_F(PushButton, RepeatsWhileItsWindowIsActiveAndReleasesOtherwise) {
    press();
    EXPECT_TRUE(parent_.notices.empty()) << "the press is posted";
    // The press notice, 201, waits in the queue until it is delivered here.
    QCoreApplication::sendPostedEvents(&parent_);
    EXPECT_EQ(parent_.notices, (std::vector<Notice>{{201, 2300}}));
    EXPECT_TRUE(button_->isHeld());

    // The parent is not the active window: the first tick releases, at once.
    parent_.notices.clear();
    // Called directly, so the test does not wait for the real timer. The release notice, 202,
    // reaches the parent without the queue being emptied, unlike the press.
    button_->OnTimer(CUiePushButton::IDT_PUSH_REPEAT);
    EXPECT_EQ(parent_.notices, (std::vector<Notice>{{202, 2300}}));
    EXPECT_FALSE(button_->isHeld());
    EXPECT_FALSE(button_->isDown());
    mouse(*button_, QEvent::MouseButtonRelease, Qt::LeftButton, {10, 10});
    QCoreApplication::sendPostedEvents(&parent_);
    EXPECT_EQ(parent_.notices.size(), 1U) << "a release after the tick's tells nothing more";
}

TEST_F(PushButton, TicksOfTheActiveWindowRepeatAndTheMouseReleases) {
    parent_.show();
    parent_.activateWindow();
    // Activation goes through the window system and takes effect later. Without the wait the tick
    // would find an inactive window and release the button.
    ASSERT_TRUE(testsupport::pumpUntil([this] { return parent_.isActiveWindow(); }));
    press();
    button_->OnTimer(CUiePushButton::IDT_PUSH_REPEAT);
    button_->OnTimer(4); // not its timer
    // Press and repeat are posted but the release is sent at once, so the queue must be emptied
    // first or 202 would come before 201 and 203.
    QCoreApplication::sendPostedEvents(&parent_);
    mouse(*button_, QEvent::MouseButtonRelease, Qt::LeftButton, {10, 10});
    EXPECT_EQ(parent_.notices, (std::vector<Notice>{{201, 2300}, {203, 2300}, {202, 2300}}));
    button_->OnTimer(CUiePushButton::IDT_PUSH_REPEAT);
    QCoreApplication::sendPostedEvents(&parent_);
    EXPECT_EQ(parent_.notices.size(), 3U) << "no repeat once released";
}

TEST(Radio, TellsFocusAndEnter) {
    ParentWindow parent;
    auto* radio = new CUieRadio(QStringLiteral("A"), &parent);
    platqt::setControlId(radio, 2631);
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(radio, &focus);
    // Only this release tells of Enter. The repeated one comes from a key still held, and A is not
    // the Enter key, so one focus notice and one Enter notice remain.
    key(*radio, QEvent::KeyRelease, Qt::Key_Return, false);
    key(*radio, QEvent::KeyRelease, Qt::Key_Return, true);
    key(*radio, QEvent::KeyRelease, Qt::Key_A, false);
    QCoreApplication::sendPostedEvents(&parent);
    EXPECT_EQ(parent.notices, (std::vector<Notice>{{213, 2631}, {214, 2631}}));
}

TEST(ToolTipButton, ShowsTheAttachedText) {
    CUieToolTipButton button;
    button.AttachToolTip("Read the drive");
    EXPECT_EQ(button.toolTip(), QStringLiteral("Read the drive"));
}

} // namespace
