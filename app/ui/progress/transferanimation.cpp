/*
 * Draws a computer and a drive with a row of packets between them, along which a lit group travels
 * in the transfer's direction. Each timer tick advances frame_ and asks for a repaint, and
 * paintEvent derives the whole picture from the frame, the direction and the widget's size. After
 * stop the last frame stays visible.
 */
#include "ui/progress/transferanimation.h"

#include <QPainter>
#include <QPalette>

namespace drovane {

namespace {

constexpr int kFrameMs = 120;
constexpr int kPackets = 7;
constexpr int kLitPackets = 2;
constexpr int kWidth = 272;
constexpr int kHeight = 60;
constexpr int kDeviceWidth = 52;
constexpr int kPacketSize = 8;

} // namespace

TransferAnimation::TransferAnimation(QWidget* parent) : QWidget(parent) {
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Nine frames, 1080 ms a pass, let the group enter and leave one packet at a time: frame 0
        // lights none, frame 1 the first, frame 2 the first two, frame 8 only the last.
        frame_ = (frame_ + 1) % (kPackets + kLitPackets);
        update();
    });
}

void TransferAnimation::play(TransferDirection direction) {
    direction_ = direction;
    frame_ = 0;
    timer_.start();
    update();
}

void TransferAnimation::stop() {
    timer_.stop();
}

QSize TransferAnimation::sizeHint() const {
    return {kWidth, kHeight};
}

void TransferAnimation::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the antialiased outlines from being cut off at the widget's edge.
    const QRect area = rect().adjusted(2, 2, -2, -2);
    const QRect pcBox(area.left(), area.top(), kDeviceWidth, area.height());
    // QRect::right() is left + width - 1, hence the + 1: at the hinted width of 272 the area spans
    // 2 to 269 and this box 218 to 269.
    const QRect driveBox(area.right() - kDeviceWidth + 1, area.top(), kDeviceWidth, area.height());
    paintPc(painter, pcBox);
    paintDrive(painter, driveBox);

    // The packets between the two, the lit ones running in the transfer's direction.
    const int left = pcBox.right() + kPacketSize;
    // Distance between the centres of the first and last packet: at the hinted width left is 61
    // and span 149, so the centres run from 61 to 210.
    const int span = driveBox.left() - kPacketSize - left;
    const int y = area.center().y() - kPacketSize / 2;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < kPackets; ++i) {
        // Coming from the drive the count is mirrored, so the packet next to the drive has step 0
        // and lights first.
        const int step = direction_ == TransferDirection::FromDrive ? kPackets - 1 - i : i;
        const bool lit = step < frame_ && step >= frame_ - kLitPackets;
        painter.setBrush(palette().color(lit ? QPalette::Highlight : QPalette::Mid));
        // Multiplying before dividing keeps the last packet at the full span: 149 * 6 / 6 is 149,
        // while 149 / 6 * 6 would give 144.
        const int x = left + span * i / (kPackets - 1) - kPacketSize / 2;
        painter.drawRoundedRect(QRect(x, y, kPacketSize, kPacketSize), 2, 2);
    }
}

void TransferAnimation::paintPc(QPainter& painter, const QRect& box) const {
    const QColor outline = palette().color(QPalette::WindowText);
    painter.setPen(QPen(outline, 1.5));
    // Three fifths of the height leave room for the stand: in a box 56 high the screen takes 33,
    // and the foot is drawn 7 below its last row.
    const QRect monitor(box.left(), box.top() + 4, box.width(), box.height() * 3 / 5);
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawRoundedRect(monitor, 3, 3);
    painter.setBrush(palette().color(QPalette::Highlight).darker(150));
    painter.drawRect(monitor.adjusted(5, 4, -5, -4));
    const int standTop = monitor.bottom() + 1;
    painter.drawLine(monitor.center().x(), standTop, monitor.center().x(), standTop + 5);
    painter.drawLine(monitor.center().x() - 12, standTop + 6, monitor.center().x() + 12, standTop + 6);
}

void TransferAnimation::paintDrive(QPainter& painter, const QRect& box) const {
    const QColor outline = palette().color(QPalette::WindowText);
    painter.setPen(QPen(outline, 1.5));
    const QRect cabinet(box.left() + 8, box.top(), box.width() - 16, box.height());
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawRoundedRect(cabinet, 3, 3);
    // Its keypad display and the cooling slots below.
    painter.setBrush(QColor(20, 60, 20));
    const QRect display(cabinet.left() + 6, cabinet.top() + 6, cabinet.width() - 12, 10);
    painter.drawRect(display);
    painter.setPen(QPen(QColor(80, 220, 80), 2));
    painter.drawLine(display.left() + 3, display.center().y(), display.left() + 3 + display.width() / 2,
                     display.center().y());
    painter.setPen(QPen(outline, 1));
    for (int slot = 0; slot < 4; ++slot) {
        // Slots hang from the display at fixed steps: with its bottom at 17 they lie at 25, 31, 37
        // and 43. They do not scale, so a much lower box would have them run out of the cabinet.
        const int y = display.bottom() + 8 + slot * 6;
        painter.drawLine(cabinet.left() + 6, y, cabinet.right() - 6, y);
    }
}

} // namespace drovane
