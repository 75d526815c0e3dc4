#include "platform/qt/windowtiling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platqt {

namespace {

// The fixed windows packed along one direction of area: in rows from the top (across) or in columns
// from the left (down), each row or column starting when the next window would pass the area's edge.
struct FixedPacking {
    std::vector<QRect> places;
    QRect rest;       // the room beyond the packed windows
    bool fits = true; // every window lies inside the area
};

FixedPacking packFixed(const QRect& area, const std::vector<QSize>& sizes, bool across) {
    FixedPacking packing;
    const auto along = [across](const QSize& s) { return across ? s.width() : s.height(); };
    const auto beside = [across](const QSize& s) { return across ? s.height() : s.width(); };
    const int length = across ? area.width() : area.height();
    const int depth = across ? area.height() : area.width();
    int position = 0;
    int band = 0;     // where the current row or column starts
    int bandSize = 0; // its depth
    for (const QSize& size : sizes) {
        if (position > 0 && position + along(size) > length) {
            band += bandSize;
            position = 0;
            bandSize = 0;
        }
        const QPoint corner = across ? QPoint(position, band) : QPoint(band, position);
        packing.places.emplace_back(area.topLeft() + corner, size);
        packing.fits = packing.fits && position + along(size) <= length && band + beside(size) <= depth;
        position += along(size);
        bandSize = std::max(bandSize, beside(size));
    }
    const int used = std::min(band + bandSize, depth);
    packing.rest = across ? QRect(area.left(), area.top() + used, area.width(), area.height() - used)
                          : QRect(area.left() + used, area.top(), area.width() - used, area.height());
    return packing;
}

struct GridShape {
    int columns = 1;
    int rows = 1;
};

// About as many columns as rows for count windows.
GridShape gridShapeFor(int count) {
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
    return {columns, std::max(1, (count + columns - 1) / columns)};
}

long long roomOf(const QRect& rect) {
    return rect.isEmpty() ? 0 : static_cast<long long>(rect.width()) * rect.height();
}

// count windows in a grid over room, the last row's windows widened to fill it.
std::vector<QRect> tileGrid(const QRect& room, std::size_t count) {
    std::vector<QRect> places;
    const auto n = static_cast<int>(count);
    const auto [columns, rows] = gridShapeFor(n);
    for (int i = 0; i < n; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        const int inRow = row == rows - 1 ? n - row * columns : columns;
        const int left = room.left() + room.width() * column / inRow;
        const int right = room.left() + room.width() * (column + 1) / inRow;
        const int top = room.top() + room.height() * row / rows;
        const int bottom = room.top() + room.height() * (row + 1) / rows;
        places.emplace_back(QPoint(left, top), QSize(right - left, bottom - top));
    }
    return places;
}

// Whether room holds count windows of at least least each in tileGrid().
bool roomHolds(const QRect& room, std::size_t count, const QSize& least) {
    if (count == 0) {
        return true;
    }
    const auto [columns, rows] = gridShapeFor(static_cast<int>(count));
    return !room.isEmpty() && room.width() / columns >= least.width() &&
           room.height() / rows >= least.height();
}

} // namespace

std::vector<QRect> tileWindows(const QRect& area, const std::vector<TiledWindow>& windows) {
    std::vector<QSize> fixedSizes;
    std::size_t resizable = 0;
    QSize least(1, 1);
    for (const TiledWindow& window : windows) {
        if (window.fixedSize) {
            fixedSizes.push_back(window.size);
        } else {
            ++resizable;
            least = least.expandedTo(window.size);
        }
    }
    const FixedPacking rows = packFixed(area, fixedSizes, true);
    const FixedPacking columns = packFixed(area, fixedSizes, false);
    // A packing that keeps the fixed windows apart wins; then the one that leaves the resizable windows
    // usable room; then the larger room.
    const auto better = [&](const FixedPacking& a, const FixedPacking& b) {
        if (a.fits != b.fits) {
            return a.fits;
        }
        const bool aHolds = roomHolds(a.rest, resizable, least);
        if (aHolds != roomHolds(b.rest, resizable, least)) {
            return aHolds;
        }
        return roomOf(a.rest) >= roomOf(b.rest);
    };
    const FixedPacking& fixed = better(rows, columns) ? rows : columns;
    const QRect room = roomHolds(fixed.rest, resizable, least) ? fixed.rest : area;
    const std::vector<QRect> tiles = tileGrid(room, resizable);

    std::vector<QRect> places;
    std::size_t nextFixed = 0;
    std::size_t nextTile = 0;
    for (const TiledWindow& window : windows) {
        places.push_back(window.fixedSize ? fixed.places[nextFixed++] : tiles[nextTile++]);
    }
    return places;
}

} // namespace platqt
