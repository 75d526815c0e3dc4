// A plot painted into an image, for the painter's tests and benchmark.
#pragma once

#include "plotpainter.h"

#include <QImage>

namespace wavomat::testkit {

struct Painted {
    QImage image;
    PaintReport report;
};

// Paints ctrl whole into an image of size, pre-filled with fill, within output (the whole image when
// empty); records, when given, in place of the control's own.
[[nodiscard]] Painted paintPlot(CWavomatCtrl& ctrl, QSize size, QColor fill, QRect output = {},
                                const std::array<TracePoints, 8>* records = nullptr);

} // namespace wavomat::testkit
