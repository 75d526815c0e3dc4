#include "windowpicture.h"

#include "plotpainter.h"

#include <QGuiApplication>
#include <QPalette>

namespace wavomat {

namespace {

// What only the cursors show.
constexpr Prop kCursorProps[] = {
    Prop::CursolEnable, Prop::CursolClr,    Prop::CursolXdat,   Prop::DigiCsXDat,     Prop::CursolEnableB,
    Prop::CursolClrB,   Prop::CursolXdatB,  Prop::DigiCsXDatB,  Prop::YkCursolEnable, Prop::YkCursolEnableB,
    Prop::YkCursolClr,  Prop::YkCursolClrB, Prop::YkCursolYDat, Prop::YkCursolYDatB,  Prop::Y1CsXDat,
    Prop::Y2CsXDat,     Prop::Y3CsXDat,     Prop::Y4CsXDat,     Prop::Y5CsXDat,       Prop::Y6CsXDat,
    Prop::Y7CsXDat,     Prop::Y8CsXDat,     Prop::Y1CsYDat,     Prop::Y2CsYDat,       Prop::Y3CsYDat,
    Prop::Y4CsYDat,     Prop::Y5CsYDat,     Prop::Y6CsYDat,     Prop::Y7CsYDat,       Prop::Y8CsYDat,
    Prop::Y1CsXDatB,    Prop::Y2CsXDatB,    Prop::Y3CsXDatB,    Prop::Y4CsXDatB,      Prop::Y5CsXDatB,
    Prop::Y6CsXDatB,    Prop::Y7CsXDatB,    Prop::Y8CsXDatB,    Prop::Y1CsYDatB,      Prop::Y2CsYDatB,
    Prop::Y3CsYDatB,    Prop::Y4CsYDatB,    Prop::Y5CsYDatB,    Prop::Y6CsYDatB,      Prop::Y7CsYDatB,
    Prop::Y8CsYDatB,    Prop::YkY1CsYDat,   Prop::YkY2CsYDat,   Prop::YkY3CsYDat,     Prop::YkY4CsYDat,
    Prop::YkY1CsYDatB,  Prop::YkY2CsYDatB,  Prop::YkY3CsYDatB,  Prop::YkY4CsYDatB,
};

} // namespace

WindowPicture::Key WindowPicture::keyOf(const CWavomatCtrl& ctrl, const QRect& rect, qreal devicePixelRatio) {
    Key key{ctrl.passRevision(),
            ctrl.props(),
            ctrl.backgroundRgb(),
            ctrl.translateColor(ctrl.props().get<Prop::BackColor>()),
            rect.size(),
            devicePixelRatio,
            QGuiApplication::palette().cacheKey()};
    for (const auto p : kCursorProps) {
        static_cast<void>(key.props.assign(p, PropertyStore::defaultValue(p)));
    }
    return key;
}

void WindowPicture::paint(CWavomatCtrl& ctrl, QPainter& painter, const QRect& rect, qreal devicePixelRatio) {
    auto key = keyOf(ctrl, rect, devicePixelRatio);
    if (!key_ || !(*key_ == key)) {
        image_ = QImage(rect.size() * devicePixelRatio, QImage::Format_RGB32);
        image_.setDevicePixelRatio(devicePixelRatio);
        image_.fill(colorFromRgb(key.erase));
        QPainter below(&image_);
        PlotPainter plot(ctrl, below, QRect(QPoint(0, 0), rect.size()));
        plot.paintBelowCursors();
        lowest_ = plot.lowestDrawn();
        key_ = std::move(key);
        ++renders_;
    } else if (lowest_) {
        ctrl.lowerRefreshBottom(*lowest_);
    }
    painter.drawImage(rect.topLeft(), image_);
    PlotPainter(ctrl, painter, rect).paintCursors();
}

} // namespace wavomat
