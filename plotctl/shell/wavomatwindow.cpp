#include "wavomatwindow.h"

#include "controlobject.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace wavomat {

namespace {

Qt::CursorShape classCursor = Qt::ArrowCursor; // shared by every control window, as a window class's cursor

// The stock events' button and shift words.
constexpr std::int32_t kLeftButton = 1;
constexpr std::int32_t kRightButton = 2;
constexpr std::int32_t kMiddleButton = 4;
constexpr std::int32_t kShiftMask = 1;
constexpr std::int32_t kCtrlMask = 2;
constexpr std::int32_t kAltMask = 4;

std::int32_t buttonWord(Qt::MouseButtons buttons) {
    return (buttons.testFlag(Qt::LeftButton) ? kLeftButton : 0) |
           (buttons.testFlag(Qt::RightButton) ? kRightButton : 0) |
           (buttons.testFlag(Qt::MiddleButton) ? kMiddleButton : 0);
}

std::int32_t shiftWord(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? kShiftMask : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? kCtrlMask : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? kAltMask : 0);
}

} // namespace

WavomatWindow::WavomatWindow(ControlObject& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // mouse moves are events of the control with or without a button held
    setCursor(classCursor);
}

void WavomatWindow::setClassCursor(bool wait) {
    classCursor = wait ? Qt::WaitCursor : Qt::ArrowCursor;
    for (auto* widget : QApplication::allWidgets()) {
        if (auto* window = qobject_cast<WavomatWindow*>(widget)) {
            window->setCursor(classCursor);
        }
    }
}

void WavomatWindow::paintEvent(QPaintEvent* event) {
    // Only the part the event asks for: a real-time refresh repaints the columns it added.
    QPainter painter(this);
    owner_.paintWindow(painter, rect(), event->rect(), devicePixelRatioF());
}

void WavomatWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        owner_.model().OnSpaceKey(event->isAutoRepeat());
    }
    QWidget::keyPressEvent(event);
}

void WavomatWindow::fireMouse(plat::com::DispId event, Qt::MouseButtons buttons,
                              const QMouseEvent& input) const {
    const QPoint at = input.position().toPoint();
    const plat::com::Variant args[] = {buttonWord(buttons), shiftWord(input.modifiers()), at.x(), at.y()};
    owner_.fire(event, args);
}

void WavomatWindow::mousePressEvent(QMouseEvent* event) {
    fireMouse(plat::com::DISPID_MOUSEDOWN, event->button(), *event);
}

void WavomatWindow::mouseReleaseEvent(QMouseEvent* event) {
    fireMouse(plat::com::DISPID_MOUSEUP, event->button(), *event);
}

void WavomatWindow::mouseMoveEvent(QMouseEvent* event) {
    fireMouse(plat::com::DISPID_MOUSEMOVE, event->buttons(), *event);
}

void WavomatWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is still a press: a host that pairs downs with ups sees it.
    fireMouse(plat::com::DISPID_MOUSEDOWN, event->button(), *event);
    if (event->button() == Qt::LeftButton) {
        owner_.fire(plat::com::DISPID_DBLCLICK, {});
    }
}

void WavomatWindow::moveEvent(QMoveEvent* event) {
    placementChanged();
    QWidget::moveEvent(event);
}

void WavomatWindow::resizeEvent(QResizeEvent* event) {
    placementChanged();
    QWidget::resizeEvent(event);
}

void WavomatWindow::placementChanged() {
    const QRect g = geometry();
    owner_.model().OnSetObjectRects(g.x(), g.y(), g.width(), g.height());
}

} // namespace wavomat
