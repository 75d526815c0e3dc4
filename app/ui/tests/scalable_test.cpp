// The resizable bases: controls move by each resize's own change once the window has them, and the dialog
// is not ended by Enter, Escape or its close box.
#include "platform/qt/controlid.h"
#include "ui/sheets/anchor.h"
#include "ui/sheets/scalabledlg.h"
#include "ui/sheets/scalablepage.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kControl = 1001;

// A page with one control, made at (10, 20) 40 by 20, moved by flags on every scale.
class AnchoredPage : public CUieScalablePage {
public:
    explicit AnchoredPage(unsigned flags) : CUieScalablePage(1), flags_(flags) {
        setTemplateSize(QSize(200, 100));
    }
    int scales = 0;

    // The control appears only when the page is created, so resizes before that have nothing to
    // move.
    bool OnInitDialog() override {
        auto* control = new QLineEdit(this);
        platqt::setControlId(control, kControl);
        control->setGeometry(10, 20, 40, 20);
        return true;
    }
    QWidget* control() const { return platqt::findControl<QWidget>(this, kControl); }

protected:
    void OnScale() override {
        // Counted apart from the moves, so a test can tell a scale that left the control alone
        // from no scale at all.
        ++scales;
        MoveCtrl(kControl, flags_);
        MoveCtrl(4242, flags_); // no such control: nothing happens
    }

private:
    unsigned flags_;
};

// Each case resizes once from 200 by 100 and compares the control with its start at (10, 20).
// Growing by 15 and 5 with the right and bottom flags gives (25, 25). The centre flag moves by
// half, cut toward zero: 7 gives 3 and -7 gives -3. The flags 0x33 move nothing, yet the scale is
// still counted.
TEST(ScalablePage, ControlsFollowTheEdgesTheirFlagsName) {
    struct Case {
        unsigned flags;
        QSize grown;
        QRect expected;
    };
    const Case cases[] = {
        {drovane::anchor::kFollowBottom, {0, 40}, {10, 60, 40, 20}},
        {drovane::anchor::kStretchX | drovane::anchor::kStretchY, {30, 20}, {10, 20, 70, 40}},
        {drovane::anchor::kFollowCentre, {7, 0}, {13, 20, 40, 20}},
        {drovane::anchor::kFollowCentre, {-7, 0}, {7, 20, 40, 20}},
        {drovane::anchor::kFollowRight | drovane::anchor::kFollowBottom, {15, 5}, {25, 25, 40, 20}},
        {0x33, {15, 5}, {10, 20, 40, 20}},
    };
    for (const Case& c : cases) {
        AnchoredPage page(c.flags);
        page.show();
        page.ensureCreated(); // made at the template's size
        EXPECT_EQ(page.scales, 0);
        EXPECT_EQ(page.m_sizeNow, QSize(200, 100));
        page.resize(QSize(200, 100) + c.grown);
        EXPECT_EQ(page.scales, 1);
        EXPECT_EQ(page.m_sizePrev, QSize(200, 100));
        EXPECT_EQ(page.control()->geometry(), c.expected) << "flags " << c.flags;
    }
}

// ensureCreated() is not called, so OnInitDialog() has not made the control. Sizes are recorded
// all the same, which gives the first real scale the right size to start from.
TEST(ScalablePage, AResizeBeforeAnyControlOnlyRecordsTheSizes) {
    AnchoredPage page(drovane::anchor::kFollowCentre);
    page.resize(300, 150);
    page.show(); // the size it was made with
    page.resize(320, 150);
    EXPECT_EQ(page.scales, 0);
    EXPECT_EQ(page.m_sizePrev, QSize(300, 150));
    EXPECT_EQ(page.m_sizeNow, QSize(320, 150));
    EXPECT_TRUE(page.m_rcWindow.isNull()) << "taken only when a child window exists";

    auto* control = new QPushButton(&page);
    platqt::setControlId(control, kControl);
    control->setGeometry(10, 20, 40, 20);
    // A child added to a parent that is already visible stays hidden until it is shown.
    control->show();
    page.resize(327, 150);
    EXPECT_EQ(page.scales, 1);
    // Half of 327 - 320 is 3, so x goes from 10 to 13. Counting from the first size of 300 would
    // add 13 and give 23.
    EXPECT_EQ(control->geometry(), QRect(13, 20, 40, 20)) << "moved by this resize's 7 pixels only";
}

// The button starts 40 pixels from the right edge and 20 from the bottom of a 200 by 120 dialog.
// At 250 by 150 the same gaps put it at (150, 110).
class AnchoredDialog : public CUieScalableDlg {
public:
    AnchoredDialog() : CUieScalableDlg(1, nullptr) {
        control = new QPushButton(this);
        platqt::setControlId(control, kControl);
        control->setGeometry(100, 80, 60, 20);
        resize(200, 120);
    }
    QPushButton* control;

protected:
    void OnScale() override {
        MoveCtrl(kControl, drovane::anchor::kFollowRight | drovane::anchor::kFollowBottom);
    }
};

TEST(ScalableDialog, KeepsItsCornerControlAndIsNotEndedByEnterEscapeOrTheCloseBox) {
    AnchoredDialog dialog;
    dialog.show();
    dialog.resize(250, 150);
    EXPECT_EQ(dialog.control->geometry(), QRect(150, 110, 60, 20));

    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Sent straight to the dialog, so the result does not depend on which widget has the
        // focus. A plain QDialog would close on Escape.
        QCoreApplication::sendEvent(&dialog, &press);
        EXPECT_TRUE(dialog.isVisible()) << key;
    }
    // close() returns false when the close event is ignored.
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    // done() is the way that still ends the dialog, so code that wants it closed has to call it.
    dialog.done(QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
