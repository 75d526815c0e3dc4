/*
 * Steps a number through a range with two arrow buttons or with the Up and Down keys, which may
 * also be pressed in a buddy widget watched by an event filter. All these inputs meet in step(),
 * where a handler can take over before the position changes and is signalled.
 */
#include "platform/qt/updown.h"

#include <algorithm>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace platqt {

namespace {

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 11;

QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return button;
}

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(arrowButton(Qt::UpArrow, this)), down_(arrowButton(Qt::DownArrow, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { step(true); });
    connect(down_, &QToolButton::clicked, this, [this] { step(false); });
}

void UpDown::setRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
    // Brings the position into the new range, without a signal.
    setPos(pos_);
}

void UpDown::setPos(int pos) {
    // The range may run backwards, while std::clamp needs its lower bound first.
    pos_ = std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_));
}

void UpDown::setBuddy(QWidget* buddy) {
    // The old buddy must lose the filter, or its keys would go on stepping the number.
    if (buddy_) {
        buddy_->removeEventFilter(this);
    }
    buddy_ = buddy;
    if (buddy_) {
        buddy_->installEventFilter(this);
    }
}

void UpDown::step(bool up) {
    // Up moves toward upper_, even if that is the smaller number: with a range from 10 to 0, up
    // takes 5 to 4.
    const int toward = upper_ >= lower_ ? 1 : -1;
    const int delta = up ? toward : -toward;
    // A handler that returns true has dealt with the step: the position stays and no signal is
    // sent.
    if (deltaHandler_ && deltaHandler_(pos_, delta)) {
        return;
    }
    const int old = pos_;
    setPos(pos_ + delta);
    // A step against the end of the range changes nothing and stays silent.
    if (pos_ != old) {
        emit positionChanged(pos_);
    }
}

QSize UpDown::sizeHint() const {
    return {kButtonWidth, 2 * kButtonHeight};
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        step(event->key() == Qt::Key_Up);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // While this control is disabled, the buddy keeps its arrow keys.
    if (watched == buddy_.data() && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up);
            // Consumed, so the buddy does not act on the same key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platqt
