#include "textplaces.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace wavomat {

namespace {

// The search runs along y; a text that moves along x is searched with x and y swapped.
QRect swapAxes(const QRect& r) {
    return {r.y(), r.x(), r.height(), r.width()};
}

// The starts of a span whose ink covers [inkStart, inkStart + inkLength) of it that keep the ink inside
// [first, first + room); only the first when the ink is longer than the room.
std::pair<int, int> startsInside(int inkStart, int inkLength, int first, int room) {
    const int lowest = first - inkStart;
    return {lowest, std::max(lowest, first + room - inkStart - inkLength)};
}

// Along y: the nearest y to wanted (clamped), at most reach from it, where the text's ink lies inside and
// its box clear of taken.
std::optional<QPoint> nearestFree(QPoint wanted, QSize size, const QRect& ink, const QRect& bounds, int reach,
                                  const std::vector<QRect>& taken) {
    const auto [leftmost, rightmost] = startsInside(ink.x(), ink.width(), bounds.left(), bounds.width());
    const int x = std::clamp(wanted.x(), leftmost, rightmost);
    const auto [lowest, highest] = startsInside(ink.y(), ink.height(), bounds.top(), bounds.height());
    const int start = std::clamp(wanted.y(), lowest, highest);
    const auto near = [&](int y) { return std::abs(std::int64_t{y} - wanted.y()) <= reach; };
    const auto clear = [&](int y) {
        const QRect here(x, y, size.width(), size.height());
        return std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(here); });
    };
    if (near(start) && clear(start)) {
        return QPoint(x, start);
    }
    // A nearest clear place touches a text already placed: just above it or just below it.
    std::vector<int> candidates;
    for (const QRect& t : taken) {
        if (t.left() < x + size.width() && x < t.left() + t.width()) {
            candidates.push_back(t.top() - size.height());
            candidates.push_back(t.top() + t.height());
        }
    }
    std::optional<QPoint> best;
    int bestDistance = -1;
    for (const int y : candidates) {
        const int distance = std::abs(y - start);
        if (y < lowest || y > highest || !near(y) || (bestDistance >= 0 && distance >= bestDistance) ||
            !clear(y)) {
            continue;
        }
        best = QPoint(x, y);
        bestDistance = distance;
    }
    return best;
}

} // namespace

std::optional<QPoint> TextPlaces::place(QPoint wanted, QSize size, const QRect& ink, const QRect& bounds,
                                        Qt::Orientation moves, int reach, bool takesRoom) {
    // A text without ink is kept inside with its whole box.
    const QRect covered = ink.isEmpty() ? QRect(QPoint(0, 0), size) : ink;
    std::optional<QPoint> at;
    if (moves == Qt::Vertical) {
        at = nearestFree(wanted, size, covered, bounds, reach, taken_);
    } else {
        std::vector<QRect> swapped(taken_.size());
        std::transform(taken_.begin(), taken_.end(), swapped.begin(), swapAxes);
        if (const auto found = nearestFree({wanted.y(), wanted.x()}, size.transposed(), swapAxes(covered),
                                           swapAxes(bounds), reach, swapped)) {
            at = QPoint(found->y(), found->x());
        }
    }
    if (at && takesRoom && !size.isEmpty()) {
        taken_.emplace_back(*at, size);
    }
    return at;
}

} // namespace wavomat
