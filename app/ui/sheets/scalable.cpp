#include "ui/sheets/scalable.h"

#include "ui/sheets/anchor.h"

#include <QWidget>

namespace drovane::scalable {

bool recordResize(const QWidget& window, QSize newSize, const ResizeRecord& record) {
    // The first size is the one the window was made with, which its controls are laid out for.
    const bool made = record.sizeNow.isNull();
    record.sizePrev = record.sizeNow;
    record.sizeNow = newSize;
    if (made || window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) {
        return false;
    }
    record.rcWindow =
        window.isWindow() ? window.frameGeometry() : QRect(window.mapToGlobal(QPoint(0, 0)), window.size());
    return true;
}

void moveControl(QWidget* control, QSize sizePrev, QSize sizeNow, unsigned flags) {
    if (control == nullptr) {
        return;
    }
    // Relative to the window that holds the control, which is where the control is moved.
    const QRect now = control->geometry();
    const Edges moved =
        moveByAnchor({now.left(), now.top(), now.left() + now.width(), now.top() + now.height()},
                     sizeNow.width() - sizePrev.width(), sizeNow.height() - sizePrev.height(), flags);
    control->setGeometry(moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top);
    control->update();
}

} // namespace drovane::scalable
