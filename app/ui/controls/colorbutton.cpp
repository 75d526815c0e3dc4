/*
 * Fills the whole button with m_crColor, read afresh at each paint, then draws the sunken edge
 * over it.
 */
#include "ui/controls/colorbutton.h"

#include <qdrawutil.h>
#include <QPainter>

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent) {}

void CColorButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), platqt::fromColorRef(m_crColor));
    qDrawWinPanel(&painter, rect(), palette(), true);
}
