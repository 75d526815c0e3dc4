// The drawing rules of the platform the plot was made for, set down once on QPainter. Every element of
// the plot is drawn through them:
// - no antialiasing;
// - logical positions map to device ones with 64-bit products (PlotMapping);
// - a pen of width 0 is the thinnest pen of the target; widths are logical widths times the pen factor;
// - pen styles 0 to 6 are solid, dash, dot, dash-dot, dash-dot-dot, none and solid; a styled pen wider than
//   1 draws solid; pens wider than 1 have round caps and joins, thinner lines cover both their end points;
// - a filled rectangle covers its left and top edge, not its right and bottom edge;
// - texts are transparent, their top left corner at the origin; upright texts read upwards, turned -90
//   degrees about their origin; fonts come from plotFont at the target's resolution, and text sizes are
//   computed from the font size (plottext.h), as the layout computes them;
// - the band hatch is LineColor where x + y is odd and the background elsewhere, anchored at the device
//   origin.
#pragma once

#include "plotgeometry.h"
#include "plottext.h"

#include <cstdint>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QSize>
#include <string>
#include <string_view>
#include <vector>

namespace wavomat {

// From the logical space (Haba x Takasa) to the output rectangle.
struct PlotMapping {
    std::int64_t originX = 0;
    std::int64_t originY = 0;
    std::int64_t mapWidth = 0;
    std::int64_t mapHeight = 0;
    std::int64_t haba = 1;
    std::int64_t takasa = 1;
    std::int32_t penFactor = 1;

    // Zoom on: the logical space fills the output, pens grow by the whole times it fits; off: one logical
    // unit per device unit, pens of width 0 when the space is narrower than minZoomWidth. nullopt when the
    // space has no area.
    [[nodiscard]] static std::optional<PlotMapping> of(const QRect& output, std::int32_t haba,
                                                       std::int32_t takasa, bool zoom,
                                                       std::int32_t minZoomWidth) noexcept;
    [[nodiscard]] int x(std::int64_t logical) const noexcept;
    [[nodiscard]] int y(std::int64_t logical) const noexcept;
    [[nodiscard]] QPoint map(PointXY p) const noexcept { return {x(p.x), y(p.y)}; }
};

// What a paint reports beside its pixels.
struct PaintReport {
    std::vector<QRect> textRects; // where each text was drawn (its advance by the line height), device units
    std::vector<QRect> inkRects;  // what its glyphs cover, in the same order
    std::vector<std::string> texts; // and what it says
};

class PaintContext {
public:
    PaintContext(QPainter& painter, const PlotMapping& mapping, QColor background, PaintReport* report);
    // Sets the painter's rules; the caller keeps its state around the paint.
    void prepare();

    [[nodiscard]] const PlotMapping& mapping() const noexcept { return m_; }
    [[nodiscard]] QPainter& painter() noexcept { return p_; }
    [[nodiscard]] QColor background() const noexcept { return background_; }

    // A pen of a style number, a logical width (times the pen factor) and an RGB colour.
    [[nodiscard]] QPen pen(std::int32_t style, std::int64_t width, std::uint32_t rgb) const;
    // A pen of a device width.
    [[nodiscard]] static QPen devicePen(Qt::PenStyle style, std::int64_t width, QColor colour);
    void line(QPoint from, QPoint to);
    // Fills the device rectangle from (left, top) up to (right, bottom), which it does not cover.
    void fill(int left, int top, int right, int bottom, const QBrush& brush);
    [[nodiscard]] QBrush hatch(QColor line) const;

    // The font of a face at a size in tenths of a point, and its computed measures, at the target's
    // resolution.
    [[nodiscard]] QFont font(std::string_view face, std::int32_t size) const;
    [[nodiscard]] FontMetrics metrics(std::int32_t size) const;
    // Draws a text with its top left corner at origin (device units) and reports where.
    void text(std::string_view text, QPoint origin, const QFont& font, QColor colour, bool upright = false);
    // The room a text read across takes as text() draws it, and what its glyphs cover (relative to that
    // room's top left corner).
    [[nodiscard]] QSize textSize(std::string_view text, const QFont& font) const;
    [[nodiscard]] QRect inkRect(std::string_view text, const QFont& font) const;

private:
    QPainter& p_;
    PlotMapping m_;
    QColor background_;
    PaintReport* report_;
};

[[nodiscard]] QColor colorFromRgb(std::uint32_t rgb) noexcept;

} // namespace wavomat
