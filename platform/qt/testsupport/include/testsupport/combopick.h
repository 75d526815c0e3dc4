// Test helper: a combo box's entry chosen as a user chooses it with the mouse, through its real pop-up.
#pragma once

#include "testsupport/eventpump.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Shows and activates the combo's window and clicks into the combo, which takes the focus when it had not
// got it and opens its list. True once the pop-up shows.
inline bool openList(QComboBox& combo) {
    QWidget* window = combo.window();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        return false;
    }
    QTest::mouseClick(&combo, Qt::LeftButton);
    return pumpUntil([&combo] { return combo.view()->isVisible(); });
}

// Closes the open pop-up with Escape, choosing nothing. True once it has closed.
inline bool closeList(QComboBox& combo) {
    QTest::keyClick(combo.view(), Qt::Key_Escape);
    return pumpUntil([&combo] { return !combo.view()->isVisible(); });
}

// Opens the list, moves the mouse onto entry index of the pop-up and clicks it. True once the pop-up has
// closed after the click.
inline bool pickWithMouse(QComboBox& combo, int index) {
    QElapsedTimer opened;
    opened.start();
    if (!openList(combo)) {
        return false;
    }
    QAbstractItemView* list = combo.view();
    const QModelIndex item = list->model()->index(index, combo.modelColumn());
    // An entry below the pop-up's end is scrolled into sight, as the user scrolls to it.
    list->scrollTo(item);
    const QRect entry = list->visualRect(item);
    // The pop-up makes the entry under the moving mouse its current one, which the click then takes.
    QTest::mouseMove(list->viewport(), entry.topLeft() + QPoint(1, 1));
    QTest::mouseMove(list->viewport(), entry.center());
    // The pop-up takes a release within the double-click time of its opening for the end of the click
    // that opened it, and ignores it, as no hand is that quick.
    (void)pumpUntil([&opened] { return opened.elapsed() > QApplication::doubleClickInterval(); });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    return pumpUntil([list] { return !list->isVisible(); });
}

// The focus goes to another control of the window, so that the next click enters the combo from outside.
inline bool focusElsewhere(QComboBox& combo, QWidget& other) {
    other.setFocus(Qt::MouseFocusReason);
    return pumpUntil([&combo] { return !combo.hasFocus(); });
}

} // namespace testsupport
