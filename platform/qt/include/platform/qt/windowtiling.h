// Where Window > Tile puts the document windows: the windows of a fixed size side by side, without
// overlap as far as the area holds them, and the resizable windows in a grid over the rest of the area.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace platqt {

struct TiledWindow {
    bool fixedSize = false;
    // A fixed window's size, or the least size a resizable window is usable at.
    QSize size;
};

// The place of each window, in the order given. Fixed windows go in rows from the top left or in
// columns from the top left, whichever leaves the larger room for the resizable ones; they overlap only
// where the area cannot hold them side by side. Resizable windows share the room left in a grid of about
// as many columns as rows; where that room cannot hold them at their least size they share the whole
// area instead.
[[nodiscard]] std::vector<QRect> tileWindows(const QRect& area, const std::vector<TiledWindow>& windows);

} // namespace platqt
