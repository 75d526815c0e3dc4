#include "plotpainter.h"

namespace wavomat {

QColor colorFromRgb(std::uint32_t rgb) noexcept {
    return QColor(static_cast<int>(rgb & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                  static_cast<int>((rgb >> 16) & 0xFFu));
}

void PlotPainter::paint(const CWavomatCtrl& ctrl, QPainter& painter, const QRect& bounds) {
    painter.fillRect(bounds, colorFromRgb(ctrl.backgroundRgb()));
}

} // namespace wavomat
