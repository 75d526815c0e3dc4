// Pens as the system's windows describe them: a style number, a width in pixels and a colour. Header
// only, like systemcolor.h.
#pragma once

#include <array>
#include <QColor>
#include <QPen>

namespace platqt {

// Style numbers: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 solid inside a frame;
// any other draws solid.
[[nodiscard]] constexpr Qt::PenStyle gdiPenStyle(int style) noexcept {
    constexpr std::array<Qt::PenStyle, 7> kStyles = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                                     Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                                     Qt::SolidLine};
    return style >= 0 && style < static_cast<int>(kStyles.size()) ? kStyles[static_cast<std::size_t>(style)]
                                                                  : Qt::SolidLine;
}

// A pen of a style number, a width and a colour. A pen wider than one pixel draws a styled line solid,
// with round ends, as the system's own pens do, so that a line sample shows what the plot draws; width 0
// is one pixel.
[[nodiscard]] inline QPen gdiPen(int style, int width, const QColor& colour) {
    const Qt::PenStyle s = gdiPenStyle(style);
    QPen pen(colour);
    pen.setWidth(width > 1 ? width : 1);
    if (width > 1) {
        pen.setStyle(s == Qt::NoPen ? Qt::NoPen : Qt::SolidLine);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setStyle(s);
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

} // namespace platqt
