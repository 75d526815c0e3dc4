/*
 * Draws and measures on a Qt paint device in the manner of a GDI device context, with mapping
 * modes and selected fonts, pens and colours. Callers give logical units, which are scaled to
 * device units only at the time of drawing or measuring, so the state set before a call decides
 * its result. The Set and Select methods return the former value for the caller to put back. A
 * context made from a device alone measures but draws nothing.
 */
#include "platform/qt/devicecontext.h"

#include "platform/qt/qtext.h"

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QStringList>
#include <vector>

namespace platqt {

namespace {

// MM_LOMETRIC counts tenths of a millimetre and MM_TWIPS twentieths of a point, 20 * 72 to the
// inch.
constexpr double kLoMetricPerInch = 254.0;
constexpr double kTwipsPerInch = 1440.0;
constexpr double kScreenDpi = 96.0;
constexpr int kDefaultTenthsOfPoint = 100;
constexpr int kDefaultTabColumns = 8;

// Logical units per inch of a mapping mode on a device of dpi device units per inch.
double logicalPerInch(int mapMode, int dpi) {
    switch (mapMode) {
    case MM_LOMETRIC:
        return kLoMetricPerInch;
    case MM_TWIPS:
        return kTwipsPerInch;
    default:
        // One logical unit is one device unit here, so the scales come out as 1.
        return dpi;
    }
}

int roundToInt(double v) {
    return static_cast<int>(std::lround(v));
}

// Faces that stand in when the asked face is missing, and that carry the characters it lacks: a Latin
// face of the pitch and family, then a CJK face of the same look (traditional glyphs for the Big5 set).
struct FallbackFaces {
    QStringList families;
    QFont::StyleHint hint;
};

FallbackFaces fallbackFaces(const LogFont& font) {
    // Pitch and family are packed into one value: the low two bits and the upper four.
    const int pitch = font.pitchAndFamily & 0x03;
    const int family = font.pitchAndFamily & 0xF0;
    const bool traditional = font.charSet == CHINESEBIG5_CHARSET;
    const QString cjk = traditional ? QStringLiteral(" CJK TC") : QStringLiteral(" CJK SC");
    if (pitch == FIXED_PITCH || family == FF_MODERN) {
        return {{"DejaVu Sans Mono", "Noto Sans Mono" + cjk, "monospace"}, QFont::TypeWriter};
    }
    if (family == FF_ROMAN) {
        return {{"DejaVu Serif", "Noto Serif" + cjk, "serif"}, QFont::Serif};
    }
    return {{"DejaVu Sans", "Noto Sans" + cjk, "sans-serif"}, QFont::SansSerif};
}

Qt::PenStyle qtPenStyle(int style) {
    switch (style) {
    case PS_DASH:
        return Qt::DashLine;
    case PS_DOT:
        return Qt::DotLine;
    case PS_DASHDOT:
        return Qt::DashDotLine;
    case PS_DASHDOTDOT:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// Text cut at its tabs: each part's offset from the start, every tab advancing to the next stop
// (tabStop device units; 0: tabs are not expanded), and the whole width.
struct TabbedRun {
    QStringList parts;
    std::vector<double> offsets;
    double width = 0;
};

// With stops every 40 units and "ab" 25 wide, the "c" of "ab\tc" starts at (floor(25 / 40) + 1) *
// 40 = 40. Text that ends exactly on a stop moves to the next one, from 40 to 80.
TabbedRun layoutTabbed(const QFontMetricsF& fm, const QString& text, double tabStop) {
    TabbedRun run;
    run.parts = tabStop > 0 ? text.split(QLatin1Char('\t')) : QStringList{text};
    double x = 0;
    for (qsizetype i = 0; i < run.parts.size(); ++i) {
        if (i > 0) {
            x = (std::floor(x / tabStop) + 1) * tabStop;
        }
        run.offsets.push_back(x);
        x += fm.horizontalAdvance(run.parts[i]);
    }
    run.width = x;
    return run;
}

} // namespace

// The height is negative because it gives the em, not the cell; a point is 1/72 inch, hence 720
// for tenths. For 100 tenths the height is -13 at 96 dpi without a context, and -200 on one in
// MM_TWIPS.
LogFont pointFont(int tenthsOfPoint, std::string faceName, const DeviceContext* dc) {
    LogFont font;
    font.faceName = std::move(faceName);
    if (dc == nullptr) {
        font.height = -roundToInt(tenthsOfPoint * kScreenDpi / 720.0);
        return font;
    }
    font.height =
        -roundToInt(tenthsOfPoint * logicalPerInch(dc->GetMapMode(), dc->GetDeviceCaps(LOGPIXELSY)) / 720.0);
    return font;
}

// Painter and device are borrowed and must outlive the context. The painter must already be
// active, as its device is null before that and is used unchecked.
DeviceContext::DeviceContext(QPainter& painter) : painter_(&painter), device_(painter.device()) {}

DeviceContext::DeviceContext(QPaintDevice& device) : device_(&device) {}

DeviceContext::~DeviceContext() = default;

bool DeviceContext::IsPrinting() const noexcept {
    return device_->devType() == QInternal::Printer;
}

// Returns the former mode, or 0 with the mode unchanged if the one asked for is not supported.
int DeviceContext::SetMapMode(int mode) {
    if (mode != MM_TEXT && mode != MM_LOMETRIC && mode != MM_TWIPS) {
        return 0;
    }
    return std::exchange(mapMode_, mode);
}

int DeviceContext::GetDeviceCaps(int index) const {
    switch (index) {
    case HORZSIZE:
        return device_->widthMM();
    case VERTSIZE:
        return device_->heightMM();
    case HORZRES:
        return device_->width();
    case VERTRES:
        return device_->height();
    case LOGPIXELSX:
        return device_->logicalDpiX();
    case LOGPIXELSY:
        return device_->logicalDpiY();
    default:
        return 0;
    }
}

// Device units per logical unit: 96 / 254, about 0.38, for MM_LOMETRIC at 96 dpi.
double DeviceContext::scaleX() const {
    return device_->logicalDpiX() / logicalPerInch(mapMode_, device_->logicalDpiX());
}

double DeviceContext::scaleY() const {
    return device_->logicalDpiY() / logicalPerInch(mapMode_, device_->logicalDpiY());
}

QPointF DeviceContext::toDevice(QPoint logical) const {
    // Outside MM_TEXT the logical y axis points up while the device's points down: at 96 dpi (254,
    // 254) in MM_LOMETRIC becomes (96, -96).
    const double ySign = mapMode_ == MM_TEXT ? 1.0 : -1.0;
    return {logical.x() * scaleX(), ySign * logical.y() * scaleY()};
}

QPoint DeviceContext::LPtoDP(QPoint logical) const {
    return toDevice(logical).toPoint();
}

QPoint DeviceContext::DPtoLP(QPoint device) const {
    const double ySign = mapMode_ == MM_TEXT ? 1.0 : -1.0;
    // Rounding makes the two conversions inexact inverses: 1 in MM_LOMETRIC at 96 dpi becomes
    // device 0 and comes back as 0.
    return {roundToInt(device.x() / scaleX()), roundToInt(ySign * device.y() / scaleY())};
}

QRect DeviceContext::LPtoDP(const QRect& logical) const {
    const QPointF a = toDevice(logical.topLeft());
    // The far corner is built from width and height, as QRect's right() and bottom() lie one unit
    // short of the edge. The flipped y axis can put it above the first corner, which normalized()
    // sets right.
    const QPointF b = toDevice(QPoint(logical.left() + logical.width(), logical.top() + logical.height()));
    return QRectF(a, b).normalized().toRect();
}

QRect DeviceContext::DPtoLP(const QRect& device) const {
    const QPoint a = DPtoLP(device.topLeft());
    const QPoint b = DPtoLP(QPoint(device.left() + device.width(), device.top() + device.height()));
    // One is taken off since QRect's second corner is inclusive. For 96 by 96 at the origin in
    // MM_LOMETRIC at 96 dpi, the corners (0, 0) and (253, -255) normalize to a top of -254 and a
    // size of 254 by 254.
    return QRect(a, b - QPoint(1, 1)).normalized();
}

LogFont DeviceContext::SelectFont(const LogFont& font) {
    return std::exchange(font_, font);
}

QFont DeviceContext::realizedFont() const {
    const FallbackFaces fallback = fallbackFaces(font_);
    QStringList families;
    if (!font_.faceName.empty()) {
        families << toQString(font_.faceName);
    }
    families << fallback.families;
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(fallback.hint);
    font.setFixedPitch((font_.pitchAndFamily & 0x03) == FIXED_PITCH);
    // A weight of 0 states no preference and is taken as normal.
    font.setWeight(
        static_cast<QFont::Weight>(std::clamp(font_.weight == 0 ? FW_NORMAL : font_.weight, 100, 900)));
    font.setItalic(font_.italic);
    font.setUnderline(font_.underline);

    // Point sizes are resolved against the device's logical resolution, which is also the scale here.
    const double dpiY = device_->logicalDpiY();
    // A height of 0 gets the default size of 10 points, 13.3 pixels at 96 dpi.
    double emPixels = kDefaultTenthsOfPoint * dpiY / 720.0;
    if (font_.height < 0) {
        emPixels = -font_.height * scaleY();
    } else if (font_.height > 0) {
        // A cell height: the em that gives this ascent plus descent in this face.
        constexpr double kProbePoints = 100.0;
        // The ratio of cell to em is measured at a large size, where rounding matters little. At
        // 96 dpi 100 points are an em of 133.3 pixels; a probe height of 160 gives 1.2, so a cell
        // of 24 pixels needs an em of 20, or 15 points.
        font.setPointSizeF(kProbePoints);
        const QFontMetricsF probe(font, device_);
        const double cellPerEm = probe.height() / (kProbePoints * dpiY / 72.0);
        emPixels = font_.height * scaleY() / (cellPerEm > 0 ? cellPerEm : 1.0);
    }
    // The lower bound keeps the size positive, as Qt rejects a point size of zero or less.
    font.setPointSizeF(std::max(emPixels, 0.1) * 72.0 / dpiY);
    return font;
}

TextMetrics DeviceContext::GetTextMetrics() const {
    const QFontMetricsF fm(realizedFont(), device_);
    TextMetrics tm;
    tm.ascent = roundToInt(fm.ascent() / scaleY());
    tm.descent = roundToInt(fm.descent() / scaleY());
    // The sum of the rounded parts, so that they add up exactly. It can differ by one from
    // GetTextExtent(), which rounds the whole: 10.4 and 3.4 give 13 here and 14 there.
    tm.height = tm.ascent + tm.descent;
    tm.externalLeading = std::max(0, roundToInt(fm.leading() / scaleY()));
    tm.aveCharWidth = roundToInt(fm.averageCharWidth() / scaleX());
    tm.maxCharWidth = roundToInt(fm.maxWidth() / scaleX());
    return tm;
}

// In logical units; a width of zero or less means eight average characters of the selected font.
int DeviceContext::tabStop(int tabWidth) const {
    return tabWidth > 0 ? tabWidth : kDefaultTabColumns * GetTextMetrics().aveCharWidth;
}

QSize DeviceContext::GetTextExtent(std::string_view text) const {
    const QFontMetricsF fm(realizedFont(), device_);
    return {roundToInt(fm.horizontalAdvance(toQString(text)) / scaleX()), roundToInt(fm.height() / scaleY())};
}

QSize DeviceContext::GetTabbedTextExtent(std::string_view text, int tabWidth) const {
    const QFontMetricsF fm(realizedFont(), device_);
    // The same layout as in drawText(), so the measured width is the width drawn.
    const TabbedRun run = layoutTabbed(fm, toQString(text), tabStop(tabWidth) * scaleX());
    return {roundToInt(run.width / scaleX()), roundToInt(fm.height() / scaleY())};
}

unsigned DeviceContext::SetTextAlign(unsigned align) {
    return std::exchange(align_, align);
}

int DeviceContext::SetBkMode(int mode) {
    return std::exchange(bkMode_, mode);
}

ColorRef DeviceContext::SetTextColor(ColorRef color) {
    return std::exchange(textColor_, color);
}

ColorRef DeviceContext::SetBkColor(ColorRef color) {
    return std::exchange(bkColor_, color);
}

void DeviceContext::TextOut(int x, int y, std::string_view text) {
    // A tab stop of 0 leaves tabs in the text unexpanded.
    drawText(x, y, text, 0);
}

void DeviceContext::TabbedTextOut(int x, int y, std::string_view text, int tabWidth) {
    drawText(x, y, text, tabStop(tabWidth) * scaleX());
}

void DeviceContext::drawText(int x, int y, std::string_view text, double tabStopDevice) {
    if (painter_ == nullptr) {
        return;
    }
    const QFont font = realizedFont();
    const QFontMetricsF fm(font, device_);
    const TabbedRun run = layoutTabbed(fm, toQString(text), tabStopDevice);
    const double width = run.width;
    const QPointF at = toDevice(QPoint(x, y));

    double left = at.x();
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM. The combined flag
    // is therefore compared whole and tested first; otherwise centred text would be set as
    // right-aligned.
    if ((align_ & TA_CENTER) == TA_CENTER) {
        left -= width / 2;
    } else if ((align_ & TA_RIGHT) != 0) {
        left -= width;
    }
    // Without a vertical flag y is the top of the cell, and the baseline lies one ascent below it.
    double baseline = at.y() + fm.ascent();
    if ((align_ & TA_BASELINE) == TA_BASELINE) {
        baseline = at.y();
    } else if ((align_ & TA_BOTTOM) != 0) {
        baseline = at.y() - fm.descent();
    }

    painter_->save();
    if (bkMode_ == OPAQUE) {
        // Fills the whole run at once, so the gaps left by tabs get the background too.
        painter_->fillRect(QRectF(left, baseline - fm.ascent(), width, fm.ascent() + fm.descent()),
                           fromColorRef(bkColor_));
    }
    painter_->setFont(font);
    painter_->setPen(fromColorRef(textColor_));
    for (qsizetype i = 0; i < run.parts.size(); ++i) {
        painter_->drawText(QPointF(left + run.offsets[static_cast<std::size_t>(i)], baseline), run.parts[i]);
    }
    painter_->restore();
}

PenSpec DeviceContext::SelectPen(const PenSpec& pen) {
    return std::exchange(pen_, pen);
}

void DeviceContext::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
}

void DeviceContext::LineTo(int x, int y) {
    // The position moves on even without a painter, and is read before the change as the start of
    // the line.
    const QPoint from = std::exchange(position_, QPoint(x, y));
    if (painter_ == nullptr) {
        return;
    }
    QPen pen(fromColorRef(pen_.color));
    pen.setStyle(qtPenStyle(pen_.style));
    // A width of 0 is Qt's cosmetic pen, one device pixel at any scale. Other widths use the mean
    // of both scales, since a pen has one width for both axes: 30 twips at 96 dpi are 2 pixels.
    pen.setWidthF(pen_.width <= 0 ? 0.0 : pen_.width * (scaleX() + scaleY()) / 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_->save();
    painter_->setPen(pen);
    painter_->drawLine(toDevice(from), toDevice(position_));
    painter_->restore();
}

void DeviceContext::FillSolidRect(const QRect& rect, ColorRef color) {
    if (painter_ == nullptr) {
        return;
    }
    const QPointF a = toDevice(rect.topLeft());
    // The same far edge as in LPtoDP() but left unrounded, so rectangles that adjoin in logical
    // units share an edge on the device.
    const QPointF b = toDevice(QPoint(rect.left() + rect.width(), rect.top() + rect.height()));
    painter_->fillRect(QRectF(a, b).normalized(), fromColorRef(color));
}

} // namespace platqt
