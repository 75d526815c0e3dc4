// Polylines of many points a device column, drawn in the pixels a user reads from them without drawing
// every point. Points are device points of one run, consecutive ones distinct.
#pragma once

#include <QPoint>
#include <span>
#include <vector>

class QPainter;

namespace wavomat {

// Keeps of every stretch of consecutive points on one x its first point, its smallest and largest y in
// path order and its last point. For a solid pen the strokes inside one x then cover the same pixels:
// together they are one vertical stroke from the smallest to the largest y.
void keepColumnExtremes(std::vector<QPoint>& points);

// A polyline under a patterned pen (dashes or dots), whose pattern runs on along the line's length.
// Where the line only goes one way inside a column it is drawn point by point, pattern and all. Where it
// turns back inside one column (noise, many samples a pixel), its pattern would run up and down the same
// few pixels until they are all but filled: that column is drawn as one solid stroke from its smallest to
// its largest y, so that both extremes show, and the pattern starts again after it.
class PatternedPolyline {
public:
    void draw(QPainter& painter, std::span<const QPoint> points);

private:
    void flush(QPainter& painter);

    std::vector<QPoint> stretch_; // the points drawn with the pattern since the last solid stroke
};

} // namespace wavomat
