/*
 * Thins or draws long polylines by splitting them into columns, the stretches of consecutive
 * points that share one x. One path shortens a point list in place to at most four points a
 * column. The other collects points for a patterned pen and breaks off for a solid stroke wherever
 * a column turns back. Both rely on consecutive points being distinct and on the points staying in
 * path order.
 */
#include "columnstrokes.h"

#include <algorithm>
#include <QPainter>

namespace wavomat {

namespace {

// The end of the stretch of points on the x of points[from].
std::size_t sameXEnd(std::span<const QPoint> points, std::size_t from) noexcept {
    // from must be a valid index; the result is then at least from + 1, so the callers' loops move
    // on with every column.
    const int x = points[from].x();
    std::size_t end = from + 1;
    while (end < points.size() && points[end].x() == x) {
        ++end;
    }
    return end;
}

// Column heights 3, 5, 9 pass and 3, 9, 5 do not; a column of a single point passes.
bool goesOneWay(std::span<const QPoint> column) noexcept {
    const auto up = [](const QPoint& a, const QPoint& b) { return a.y() <= b.y(); };
    const auto down = [](const QPoint& a, const QPoint& b) { return a.y() >= b.y(); };
    return std::is_sorted(column.begin(), column.end(), up) ||
           std::is_sorted(column.begin(), column.end(), down);
}

} // namespace

void keepColumnExtremes(std::vector<QPoint>& points) {
    std::size_t kept = 0;
    const auto keep = [&](const QPoint& p) {
        // Dropping repeats lets the four calls below overlap: heights 5, 6, 7 leave just 5 and 7,
        // while 5, 9, 2, 7 keep all four points.
        if (kept == 0 || points[kept - 1] != p) {
            points[kept++] = p;
        }
    };
    const std::span<const QPoint> all(points);
    for (std::size_t from = 0; from < all.size();) {
        const std::size_t end = sameXEnd(all, from);
        const auto column = all.subspan(from, end - from);
        // Read before the writes: kept never passes from, but the column's own points may be overwritten.
        const QPoint first = column.front();
        const QPoint last = column.back();
        const auto [low, high] = std::minmax_element(
            column.begin(), column.end(), [](const QPoint& a, const QPoint& b) { return a.y() < b.y(); });
        const QPoint lowPoint = *low;
        const QPoint highPoint = *high;
        // Comparing the iterators tells which extreme the path reaches first, so the kept points
        // stay in path order.
        const bool lowFirst = low < high;
        keep(first);
        keep(lowFirst ? lowPoint : highPoint);
        keep(lowFirst ? highPoint : lowPoint);
        keep(last);
        from = end;
    }
    points.resize(kept);
}

void PatternedPolyline::draw(QPainter& painter, std::span<const QPoint> points) {
    stretch_.clear();
    for (std::size_t from = 0; from < points.size();) {
        const std::size_t end = sameXEnd(points, from);
        const auto column = points.subspan(from, end - from);
        if (goesOneWay(column)) {
            // Neighbouring one-way columns gather into a single polyline, so the pattern runs on
            // across them.
            stretch_.insert(stretch_.end(), column.begin(), column.end());
        } else {
            // The column's first point closes the patterned stretch, so the line leading into the
            // column is still drawn.
            stretch_.push_back(column.front());
            flush(painter);
            const auto [low, high] = std::minmax_element(
                column.begin(), column.end(), [](const QPoint& a, const QPoint& b) { return a.y() < b.y(); });
            const QPen patterned = painter.pen();
            QPen solid = patterned;
            solid.setStyle(Qt::SolidLine);
            painter.setPen(solid);
            painter.drawLine(*low, *high);
            painter.setPen(patterned);
            // The path leaves the column at its last point, so the next patterned stretch starts
            // there.
            stretch_.assign(1, column.back());
        }
        from = end;
    }
    flush(painter);
}

void PatternedPolyline::flush(QPainter& painter) {
    // A lone point is the end of a solid stroke, already drawn.
    if (stretch_.size() > 1) {
        painter.drawPolyline(stretch_.data(), static_cast<int>(stretch_.size()));
    }
    stretch_.clear();
}

} // namespace wavomat
