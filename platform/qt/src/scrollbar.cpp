#include "platform/qt/scrollbar.h"

#include <QKeyEvent>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionSlider>
#include <utility>

namespace platqt {

namespace {

// Pixels around the handle that a style's outline or shadow may reach.
constexpr int kHandleMargin = 2;

} // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
    setFocusPolicy(Qt::ClickFocus);
}

QRect ScrollBar::handleRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    return handle.adjusted(-kHandleMargin, -kHandleMargin, kHandleMargin, kHandleMargin).intersected(rect());
}

bool ScrollBar::atEnd() const {
    return sliderPosition() <= minimum() || sliderPosition() >= maximum();
}

void ScrollBar::sliderChange(SliderChange change) {
    const bool endNow = atEnd();
    const bool endBefore = std::exchange(wasAtEnd_, endNow);
    // A transient bar fades in and out as a whole; a style that draws it so repaints it whole.
    const bool transient = style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this) != 0;
    if (change != SliderValueChange || paintedHandle_.isEmpty() || endNow || endBefore || transient) {
        QScrollBar::sliderChange(change);
        return;
    }
    // A step over a long range often leaves the handle on the same pixels: then nothing changed on
    // screen, and a repaint still due draws the new value anyway.
    const QRect now = handleRect();
    if (now == paintedHandle_) {
        return;
    }
    if (now.intersects(paintedHandle_)) {
        update(now.united(paintedHandle_));
    } else {
        update(QRegion(paintedHandle_).united(now));
    }
}

void ScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    paintedHandle_ = handleRect();
    wasAtEnd_ = atEnd();
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (orientation() == Qt::Horizontal && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        triggerAction(key == Qt::Key_Left ? SliderSingleStepSub : SliderSingleStepAdd);
        event->accept();
        return;
    }
    QScrollBar::keyPressEvent(event);
}

} // namespace platqt
