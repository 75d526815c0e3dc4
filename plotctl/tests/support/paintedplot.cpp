/*
 * Paints a control's plot over a filled image and returns it with the painter's report; an empty
 * output rectangle stands for the whole image, and records may be null.
 */
#include "paintedplot.h"

namespace wavomat::testkit {

Painted paintPlot(CWavomatCtrl& ctrl, QSize size, QColor fill, QRect output,
                  const std::array<TracePoints, 8>* records) {
    Painted out;
    out.image = QImage(size, QImage::Format_RGB32);
    out.image.fill(fill);
    QPainter painter(&out.image);
    PlotPainter plot(ctrl, painter, output.isEmpty() ? QRect(QPoint(0, 0), size) : output, &out.report);
    if (records != nullptr) {
        plot.useRecords(*records);
    }
    plot.paint();
    return out;
}

} // namespace wavomat::testkit
