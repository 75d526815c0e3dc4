// Test helper: chooses an item of a window's menu bar with the mouse, as the user does, and carries out
// the commands that were chosen.
#pragma once

#include "platform/qt/mdiframe.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace testsupport {

// The action of menu (or of the menu bar) whose text, without its mnemonic mark, is text; nullptr when
// there is none.
template <typename Menu>
QAction* menuAction(const Menu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (QString(action->text()).remove('&') == QString(text).remove('&')) {
            return action;
        }
    }
    return nullptr;
}

// Clicks the title of the menu bar's menu title, then its item item; returns the menu, or nullptr when
// either is missing or the menu did not open. The chosen command waits in the window's queue.
inline QMenu* chooseFromMenuBar(QMenuBar& bar, const QString& title, const QString& item) {
    QAction* popup = menuAction(bar, title);
    if (popup == nullptr || popup->menu() == nullptr) {
        return nullptr;
    }
    QMenu* menu = popup->menu();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(popup).center());
    QAction* chosen = menuAction(*menu, item);
    if (!menu->isVisible() || chosen == nullptr) {
        return nullptr;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    return menu;
}

// Carries out the commands chosen so far, as the window's event loop would.
inline void runChosenCommands(platqt::MdiFrame& window) {
    QCoreApplication::sendPostedEvents(&window, platqt::CommandEvent::eventType());
}

} // namespace testsupport
