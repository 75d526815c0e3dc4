/*
 * Paints in one of two ways, chosen in paintEvent by lineMode_. Text is left to QLabel, which
 * takes its colours from the palette applyColors fills; a line sample passes the palette by and is
 * drawn straight from the line fields.
 */
#include "ui/controls/colorstatic.h"

#include "platform/qt/gdipen.h"
#include "platform/qt/systemcolor.h"

#include <QPainter>
#include <QPalette>

namespace {

constexpr int kLineInset = 4;

} // namespace

CColorStatic::CColorStatic(QWidget* parent)
    : QLabel(parent), bkColor_(platqt::systemColor(platqt::COLOR_3DFACE).value_or(0)) {
    // QLabel does not fill its own background, so without this the Window colour set by
    // applyColors would not show.
    setAutoFillBackground(true);
    applyColors();
}

void CColorStatic::SetBkColor(platqt::ColorRef color) {
    bkColor_ = color;
    applyColors();
}

void CColorStatic::SetTextColor(platqt::ColorRef color) {
    textColor_ = color;
    applyColors();
}

void CColorStatic::SetLineMode(int mode) {
    lineMode_ = mode;
    repaint();
}

void CColorStatic::SetLineColor(platqt::ColorRef color) {
    lineColor_ = color;
    repaint();
}

void CColorStatic::SetLineStyle(int style) {
    lineStyle_ = style;
    repaint();
}

void CColorStatic::SetLineWidth(int width) {
    lineWidth_ = width;
    repaint();
}

void CColorStatic::paintEvent(QPaintEvent* event) {
    if (lineMode_ == 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), platqt::systemQColor(platqt::COLOR_MENU));
    painter.setPen(platqt::gdiPen(lineStyle_, lineWidth_, platqt::fromColorRef(lineColor_)));
    // At a height of 21 and a width of 100 the line runs at y 10 from x 4 to x 96.
    const int y = height() / 2;
    painter.drawLine(kLineInset, y, width() - kLineInset, y);
}

void CColorStatic::applyColors() {
    QPalette colors = palette();
    colors.setColor(QPalette::Window, platqt::fromColorRef(bkColor_));
    colors.setColor(QPalette::WindowText, platqt::fromColorRef(textColor_));
    setPalette(colors);
    repaint();
}
