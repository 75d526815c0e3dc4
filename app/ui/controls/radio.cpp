/*
 * Adds two notices to a radio button: gaining the focus and releasing Enter are both reported to
 * the parent through notifyParent.
 */
#include "ui/controls/radio.h"

#include "platform/qt/controlid.h"
#include "platform/qt/notifyevent.h"

#include <QKeyEvent>

namespace {

void notifyParent(const QWidget& radio, int code) {
    platqt::postNotify(radio.parentWidget(), code, static_cast<std::uint32_t>(platqt::controlId(&radio)));
}

} // namespace

CUieRadio::CUieRadio(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

void CUieRadio::keyReleaseEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // An auto-repeat release goes to the base class, so holding Enter notifies once, at the real
    // release. Accepting the event keeps it from passing on to the parent widget.
    if (enter && !event->isAutoRepeat()) {
        notifyParent(*this, UIEN_RADIO_ENTER);
        event->accept();
        return;
    }
    QRadioButton::keyReleaseEvent(event);
}

void CUieRadio::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    notifyParent(*this, UIEN_RADIO_FOCUS);
}
