#include "platform/qt/mainwindow.h"

#include <QPointer>
#include <QWidget>

namespace platqt {

namespace {

// Only the user-interface thread touches windows, so the pointer needs no lock.
QPointer<QWidget>& registeredMainWindow() {
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void setMainWindow(QWidget* window) {
    registeredMainWindow() = window;
}

QWidget* mainWindow() {
    return registeredMainWindow().data();
}

} // namespace platqt
