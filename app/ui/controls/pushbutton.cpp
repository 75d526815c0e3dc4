/*
 * Keeps a press alive with a timer until one of two things ends it: Qt's released signal, or a
 * tick that finds the parent's window inactive. Both end in release(), and m_bPressed lets only
 * the first of them through, so a press gives a single UIEN_PUSH_UP.
 */
#include "ui/controls/pushbutton.h"

#include "platform/qt/controlid.h"
#include "platform/qt/notifyevent.h"

#include <QCoreApplication>

namespace {

std::uint32_t idOf(const QWidget* button) {
    return static_cast<std::uint32_t>(platqt::controlId(button));
}

} // namespace

CUiePushButton::CUiePushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    connect(this, &QPushButton::pressed, this, &CUiePushButton::press);
    connect(this, &QPushButton::released, this, [this] {
        if (m_bPressed != 0) {
            release();
        }
    });
    connect(&repeat_, &QTimer::timeout, this, [this] { OnTimer(IDT_PUSH_REPEAT); });
}

void CUiePushButton::press() {
    m_bPressed = 1;
    // The interval is read at each press, so a change made while the button is held waits for the
    // next one.
    repeat_.start(m_nRepeatInterval);
    platqt::postNotify(parentWidget(), UIEN_PUSH_DOWN, idOf(this));
}

void CUiePushButton::release() {
    // The state is cleared before the parent hears of it, because sendEvent runs the parent's
    // handler at once and isHeld() must already be false there.
    m_bPressed = 0;
    repeat_.stop();
    setDown(false);
    if (QWidget* parent = parentWidget()) {
        // sendEvent does not take ownership, so the event can live on the stack.
        platqt::NotifyEvent up(UIEN_PUSH_UP, idOf(this));
        QCoreApplication::sendEvent(parent, &up);
    }
}

void CUiePushButton::OnTimer(int id) {
    if (id != IDT_PUSH_REPEAT || m_bPressed == 0) {
        return;
    }
    // A window that took over meanwhile would never let the button see its release.
    const QWidget* parent = parentWidget();
    if (parent != nullptr && parent->isActiveWindow()) {
        platqt::postNotify(parentWidget(), UIEN_PUSH_REPEAT, idOf(this));
    } else {
        release();
    }
}
