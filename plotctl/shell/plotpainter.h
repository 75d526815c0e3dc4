// The paint pass: draws the plot model into any painter within an output rectangle.
#pragma once

#include "wavomatctrl.h"

#include <QColor>
#include <QPainter>
#include <QRect>

namespace wavomat {

class PlotPainter {
public:
    static void paint(const CWavomatCtrl& ctrl, QPainter& painter, const QRect& bounds);
};

// 0x00BBGGRR as a Qt colour.
[[nodiscard]] QColor colorFromRgb(std::uint32_t rgb) noexcept;

} // namespace wavomat
