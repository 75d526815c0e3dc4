// Where the axis texts of one paint go, in device units. The layout reckons every character as wide as
// half the text height, while the face drawn (and a printer's face, sized for the printer) is wider and
// taller, and graphs may share a reference line: a text where the layout put it could be cut by an edge
// or lie over another. Each text is kept whole (all its glyphs) inside its bounds and clear of the texts
// placed before it; one that fits where it was put stays there, any other moves along one direction (a
// level text up or down, a time text left or right) to the nearest place that fits.
#pragma once

#include <optional>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace wavomat {

class TextPlaces {
public:
    // The top left corner for a text whose box (its advance by the face's line height) is size and whose
    // glyphs cover ink (relative to the box's top left), wanted at wanted: at most reach away from it along
    // moves, with the ink inside bounds and the box clear of the boxes placed before. nullopt when there is
    // no such place (the text is left out rather than drawn over another or far from what it names). Ink
    // larger than the bounds starts at their top left. A text that shows nothing (blank) takes no room.
    [[nodiscard]] std::optional<QPoint> place(QPoint wanted, QSize size, const QRect& ink,
                                              const QRect& bounds, Qt::Orientation moves, int reach,
                                              bool takesRoom);

private:
    std::vector<QRect> taken_;
};

} // namespace wavomat
