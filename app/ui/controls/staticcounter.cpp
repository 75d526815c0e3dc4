/*
 * Draws a text as seven-segment figures. The setters store their value and ask for a repaint,
 * except SetShowUnlit, whose change shows at the next paint. Screen painting goes from paintEvent
 * into paint, where the layout functions choose the position and segments of each figure and the
 * painter draws them as lines.
 */
#include "ui/controls/staticcounter.h"

#include "platform/qt/gdipen.h"
#include "platform/qt/systemcolor.h"
#include "platform/text.h"

#include <QPainter>
#include <utility>

CStaticCounter::CStaticCounter(QWidget* parent) : QWidget(parent) {
    // Every paint covers the whole display.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CStaticCounter::SetValue(double value) {
    // Two decimals are fixed, so 3.14159 shows as 3.14.
    SetText(plat::formatFixed(value, 2));
}

void CStaticCounter::SetText(std::string text) {
    text_ = std::move(text);
    update();
}

void CStaticCounter::SetSegmentColor(platqt::ColorRef color) {
    // The system colour is looked up once, here, so a later change of it needs another call. When
    // there is none, 0 (black) is used.
    segmentColor_ = color == kSystemDefault ? platqt::systemColor(platqt::COLOR_BTNTEXT).value_or(0) : color;
    update();
}

void CStaticCounter::SetBkColor(platqt::ColorRef color) {
    bkColor_ = color == kSystemDefault ? platqt::systemColor(platqt::COLOR_3DFACE).value_or(0) : color;
    update();
}

void CStaticCounter::SetShowUnlit(std::uint8_t flag) {
    showUnlit_ = flag;
}

void CStaticCounter::paint(QPainter& painter, const QRect& client) {
    if (!metricsComputed_) {
        metrics_ = drovane::counterMetrics(client.height());
        metricsComputed_ = true;
    }
    // The pen changes with each figure; save and restore give the caller's painter back as it was.
    painter.save();
    painter.fillRect(client, platqt::fromColorRef(bkColor_));
    const QColor lit = platqt::fromColorRef(segmentColor_);
    // A third of each channel in whole numbers: the default 0, 255, 0 gives 0, 85, 0.
    const QColor dimmed(lit.red() / 3, lit.green() / 3, lit.blue() / 3);
    for (const drovane::CounterFigure& figure : drovane::counterFigures(text_, showUnlit_ != 0)) {
        painter.setPen(platqt::gdiPen(0, metrics_.stroke, figure.dimmed ? dimmed : lit));
        const int cellX = client.left() + drovane::counterCellX(figure.position, metrics_);
        for (const drovane::SegmentLine& line : drovane::segmentLines(cellX, figure.segments, metrics_)) {
            // cellX already includes the left edge of client, so only the top is added here.
            painter.drawLine(line.x1, client.top() + line.y1, line.x2, client.top() + line.y2);
        }
    }
    painter.restore();
}

void CStaticCounter::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paint(painter, rect());
}
