// Where the axis texts of one paint go, in device units. The layout reckons every character as wide as
// half the text height, while the face drawn (and a printer's face, sized for the printer) is wider and
// taller, and graphs may share a reference line: a text where the layout put it could be cut by an edge
// or lie over another. Each text is kept whole inside its bounds and clear of the texts placed before it;
// one that fits where it was put stays there, any other moves along one direction (a level text up or
// down, a time text left or right) to the nearest place that fits.
#pragma once

#include <optional>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace wavomat {

class TextPlaces {
public:
    // The top left corner for a text of size wanted at wanted, at most reach away from it along moves;
    // nullopt when no such place inside is clear of the others (the text is left out rather than drawn
    // over one or far from what it names). A text larger than its bounds starts at their top left. A text
    // that shows nothing (blank) takes no room from the others.
    [[nodiscard]] std::optional<QPoint> place(QPoint wanted, QSize size, const QRect& bounds,
                                              Qt::Orientation moves, int reach, bool takesRoom);

private:
    std::vector<QRect> taken_;
};

} // namespace wavomat
