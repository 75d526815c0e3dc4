/*
 * Ties each key release to its press, so that a key counts only when it went down in this box. The
 * press stores the key, losing the focus forgets it, and the release compares it before choosing
 * between a notification and the plain QLineEdit handling.
 */
#include "ui/controls/editbox.h"

#include "platform/qt/controlid.h"
#include "platform/qt/notifyevent.h"

#include <QKeyEvent>

namespace {

// The code a released key notifies, and whether the edit box then handles the key itself; code 0 for a
// key that notifies nothing.
struct KeyNotice {
    int code = 0;
    bool handledHere = true;
};

KeyNotice noticeOf(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {UIEN_ENTER, false};
    case Qt::Key_Up:
        return {UIEN_UP, false};
    case Qt::Key_Down:
        return {UIEN_DOWN, false};
    case Qt::Key_Escape:
        return {UIEN_ESCAPE, true};
    default:
        return {};
    }
}

} // namespace

CUieEditBox::CUieEditBox(QWidget* parent) : QLineEdit(parent) {}

void CUieEditBox::keyPressEvent(QKeyEvent* event) {
    // Stored before the base class runs, because a slot of returnPressed may move the focus;
    // focusOutEvent must then clear the key after it was stored, not before.
    pressedKey_ = event->key();
    QLineEdit::keyPressEvent(event);
}

void CUieEditBox::focusOutEvent(QFocusEvent* event) {
    pressedKey_ = 0;
    QLineEdit::focusOutEvent(event);
}

void CUieEditBox::keyReleaseEvent(QKeyEvent* event) {
    // Compared before the reset below. An auto-repeat release keeps the stored key, so the final
    // release of a held Up still notifies.
    const bool pressedHere = event->key() == pressedKey_;
    if (!event->isAutoRepeat()) {
        pressedKey_ = 0;
    }
    const KeyNotice notice = event->isAutoRepeat() || !pressedHere ? KeyNotice{} : noticeOf(event->key());
    if (notice.code != 0) {
        platqt::postNotify(parentWidget(), notice.code, static_cast<std::uint16_t>(platqt::controlId(this)));
    }
    if (notice.handledHere) {
        QLineEdit::keyReleaseEvent(event);
    } else {
        event->accept();
    }
}
