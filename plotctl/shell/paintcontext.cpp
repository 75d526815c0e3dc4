/*
 * Translates the plot's logical coordinates, pens, fonts and texts into drawing on a QPainter. A
 * PlotMapping is made first for the output rectangle and supplies device positions and the factor
 * for pen widths. PaintContext then draws with it, taking points that are already in device units.
 * When a report is attached, each text drawn also records its box, its ink and its characters.
 */
#include "paintcontext.h"

#include "platform/qt/gdipen.h"
#include "plotfont.h"

#include <algorithm>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>

namespace wavomat {

namespace {

// Device coordinates stay well inside what the raster engine takes.
constexpr std::int64_t kDeviceLimit = 1 << 22;
// No pen is wider than this many device units.
constexpr std::int64_t kWidestPen = 1000;

int deviceCoordinate(std::int64_t v) noexcept {
    // The clamp comes before the narrowing to int, so a far-off value lands on the limit instead
    // of wrapping round.
    return static_cast<int>(std::clamp(v, -kDeviceLimit, kDeviceLimit));
}

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QColor colorFromRgb(std::uint32_t rgb) noexcept {
    // Red sits in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue.
    return QColor(static_cast<int>(rgb & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                  static_cast<int>((rgb >> 16) & 0xFFu));
}

std::optional<PlotMapping> PlotMapping::of(const QRect& output, std::int32_t haba, std::int32_t takasa,
                                           bool zoom, std::int32_t minZoomWidth) noexcept {
    // x() and y() divide by these two, so a mapping with either at zero or below is never handed
    // out.
    if (haba <= 0 || takasa <= 0) {
        return std::nullopt;
    }
    PlotMapping m;
    m.originX = output.left();
    m.originY = output.top();
    m.haba = haba;
    m.takasa = takasa;
    if (zoom) {
        m.mapWidth = output.width();
        m.mapHeight = output.height();
        // The smaller whole-number ratio wins: a 300 x 200 plot on 800 x 600 gives 2 and 3, so
        // pens widen by 2. An output smaller than the plot gives 0.
        m.penFactor = static_cast<std::int32_t>(std::min(m.mapWidth / haba, m.mapHeight / takasa));
    } else {
        m.mapWidth = haba;
        m.mapHeight = takasa;
        // Unzoomed, pens keep their width, unless a minimum of 1 or more is set and either side
        // falls short of it; the factor is then 0.
        m.penFactor = minZoomWidth < 1 || (haba >= minZoomWidth && takasa >= minZoomWidth) ? 1 : 0;
    }
    return m;
}

int PlotMapping::x(std::int64_t logical) const noexcept {
    // Multiplying before dividing keeps the precision: with haba 300 and mapWidth 800, logical 150
    // lands 400 right of the origin, whereas 800 / 300 taken first would give 300.
    return deviceCoordinate(originX + logical * mapWidth / haba);
}

int PlotMapping::y(std::int64_t logical) const noexcept {
    return deviceCoordinate(originY + logical * mapHeight / takasa);
}

PaintContext::PaintContext(QPainter& painter, const PlotMapping& mapping, QColor background,
                           PaintReport* report)
    : p_(painter), m_(mapping), background_(background), report_(report) {}

void PaintContext::prepare() {
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, false);
    p_.setBackgroundMode(Qt::TransparentMode);
}

QPen PaintContext::devicePen(Qt::PenStyle style, std::int64_t width, QColor colour) {
    const std::int64_t w = std::clamp<std::int64_t>(width, 0, kWidestPen);
    QPen pen(colour);
    pen.setWidth(static_cast<int>(w));
    // Only pens of width 0 or 1 keep their dashes or dots; a wider one turns solid with round
    // ends, and NoPen stays invisible at any width.
    if (w > 1) {
        pen.setStyle(style == Qt::NoPen ? Qt::NoPen : Qt::SolidLine);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setStyle(style);
        pen.setCapStyle(Qt::SquareCap);
    }
    return pen;
}

QPen PaintContext::pen(std::int32_t style, std::int64_t width, std::uint32_t rgb) const {
    // A factor of 0 makes the width 0, which Qt draws as a line one pixel wide.
    return devicePen(platqt::gdiPenStyle(style), width * m_.penFactor, colorFromRgb(rgb));
}

void PaintContext::line(QPoint from, QPoint to) {
    p_.drawLine(from, to);
}

void PaintContext::fill(int left, int top, int right, int bottom, const QBrush& brush) {
    if (right <= left || bottom <= top) {
        return;
    }
    if (brush.style() == Qt::TexturePattern) {
        // The pattern starts at the device's origin, wherever the painter's own origin lies.
        p_.setBrushOrigin(p_.deviceTransform().inverted().map(QPointF(0, 0)));
    }
    // right and bottom are exclusive: from 10 to 15 fills five columns, 10 to 14.
    p_.fillRect(QRect(left, top, right - left, bottom - top), brush);
}

QBrush PaintContext::hatch(QColor line) const {
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The top left pixel is background and the colours alternate from there. The tile's
            // even side lets copies join without a seam.
            tile.setPixelColor(x, y, (x + y) % 2 != 0 ? line : background_);
        }
    }
    return QBrush(tile);
}

QFont PaintContext::font(std::string_view face, std::int32_t size) const {
    // A size of zero or less falls back to 90.
    QFont f = plotFont(face, size > 0 ? size : 90);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

FontMetrics PaintContext::metrics(std::int32_t size) const {
    const QPaintDevice* device = p_.device();
    return fontMetricsOf(size, device != nullptr ? device->logicalDpiY() : kScreenDpi);
}

void PaintContext::text(std::string_view text, QPoint origin, const QFont& font, QColor colour,
                        bool upright) {
    if (text.empty()) {
        return;
    }
    const QString s = qText(text);
    p_.setFont(font);
    p_.setPen(colour);
    // Measured for the painter's own device, so that the recorded boxes match what is drawn there.
    const QFontMetrics fm(font, p_.device());
    const int length = fm.horizontalAdvance(s);
    if (!upright) {
        // origin is the top left corner of the text, but drawText expects the baseline, hence the
        // added ascent.
        p_.drawText(QPoint(origin.x(), origin.y() + fm.ascent()), s);
        if (report_ != nullptr) {
            report_->textRects.emplace_back(origin.x(), origin.y(), length, fm.height());
            // A blank text covers nothing: its box stands for it.
            const QRect ink = fm.tightBoundingRect(s);
            report_->inkRects.push_back(ink.isEmpty() ? report_->textRects.back()
                                                      : ink.translated(origin.x(), origin.y() + fm.ascent()));
            report_->texts.emplace_back(text);
        }
        return;
    }
    // The turn must be undone, or everything drawn later would be rotated too.
    p_.save();
    p_.translate(origin);
    p_.rotate(-90);
    p_.drawText(QPoint(0, fm.ascent()), s);
    p_.restore();
    if (report_ != nullptr) {
        // Turned text runs upwards from origin, so its box starts length above it, and width and
        // height swap. The three lists of the report grow together in both branches, so one index
        // finds the same text in each.
        report_->textRects.emplace_back(origin.x(), origin.y() - length, fm.height(), length);
        report_->inkRects.push_back(report_->textRects.back());
        report_->texts.emplace_back(text);
    }
}

QSize PaintContext::textSize(std::string_view text, const QFont& font) const {
    const QFontMetrics fm(font, p_.device());
    return {fm.horizontalAdvance(qText(text)), fm.height()};
}

QRect PaintContext::inkRect(std::string_view text, const QFont& font) const {
    const QFontMetrics fm(font, p_.device());
    // Shifted by the ascent, the rectangle is relative to the text's top left corner, not to its
    // baseline.
    return fm.tightBoundingRect(qText(text)).translated(0, fm.ascent());
}

} // namespace wavomat
