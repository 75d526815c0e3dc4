// What the tests of boxes on the screen share: a click delivered as the window system delivers it, the
// document window brought to the front as the user does, and a guard that fails a test in which a box
// holds back the whole program.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace apptest {

// A click through the window the widget is in, so that whatever holds back that window holds back the
// click.
inline void clickOnScreen(QWidget* widget) {
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, widget->rect().center());
    ASSERT_EQ(window->childAt(at), widget) << "in sight";
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
}

// The user brings the document window of view to the front (its title bar, the Window menu).
inline void bringToFront(QWidget* view) {
    for (QWidget* up = view; up != nullptr; up = up->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(up)) {
            frame->mdiArea()->setActiveSubWindow(frame);
            return;
        }
    }
}

// While it lives, a box modal to the whole program fails the test and is closed with its back-out answer,
// so that the test goes on to show what that box kept the user from doing instead of waiting for an answer.
class ProgramModalBoxesFail {
public:
    ProgramModalBoxesFail() {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "a box holds back the whole program: " << box->text().toStdString();
                box->reject();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

} // namespace apptest
