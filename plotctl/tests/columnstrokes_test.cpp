// Lines of many points a pixel column against the same lines drawn through every point.
#include "columnstrokes.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <vector>

namespace wavomat {
namespace {

constexpr QSize kImage(400, 200);

std::uint32_t nextNoise(std::uint32_t& n) {
    n = n * 1664525u + 1013904223u;
    return n >> 8;
}

// Consecutive points distinct, as the painter hands them over.
void addPoint(std::vector<QPoint>& path, QPoint p) {
    if (path.empty() || path.back() != p) {
        path.push_back(p);
    }
}

// Columns x0..x1 of perColumn points each at random heights in [top, bottom].
void addNoise(std::vector<QPoint>& path, int x0, int x1, int perColumn, int top, int bottom) {
    std::uint32_t n = 11;
    for (int x = x0; x <= x1; ++x) {
        for (int i = 0; i < perColumn; ++i) {
            addPoint(path, {x, top + static_cast<int>(nextNoise(n) %
                                                      static_cast<std::uint32_t>(bottom - top + 1))});
        }
    }
}

QPen patternPen(Qt::PenStyle style) {
    QPen pen(Qt::white);
    pen.setWidth(1);
    pen.setStyle(style);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

template <typename Draw>
QImage picture(const QPen& pen, Draw draw) {
    QImage image(kImage, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(pen);
    draw(painter);
    return image;
}

QImage everyPoint(const QPen& pen, const std::vector<QPoint>& path) {
    return picture(pen, [&](QPainter& p) { p.drawPolyline(path.data(), static_cast<int>(path.size())); });
}

QImage patterned(const QPen& pen, const std::vector<QPoint>& path) {
    PatternedPolyline line;
    return picture(pen, [&](QPainter& p) { line.draw(p, path); });
}

// The topmost and bottommost painted row of column x; {-1, -1} when nothing is painted there.
std::pair<int, int> paintedRows(const QImage& image, int x) {
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) != qRgb(0, 0, 0)) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    return {top, bottom};
}

int paintedPixels(const QImage& image, int fromX) {
    int count = 0;
    for (int x = fromX; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            count += image.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
        }
    }
    return count;
}

constexpr Qt::PenStyle kPatterns[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};

// Where the line goes one way inside every column, its pattern is that of every point.
TEST(PatternedPolyline, OneWayColumnsDrawEveryPointsPattern) {
    struct Case {
        const char* what;
        std::vector<QPoint> path;
    };
    std::vector<Case> cases;
    {
        Case zigzag{"a point a column, up and down", {}};
        std::uint32_t n = 3;
        for (int x = 5; x < 390; x += 3) {
            addPoint(zigzag.path, {x, 10 + static_cast<int>(nextNoise(n) % 180)});
        }
        cases.push_back(std::move(zigzag));
        Case ramp{"many points a column, rising", {}};
        for (int i = 0; i < 20000; ++i) {
            addPoint(ramp.path, {10 + i / 60, 190 - i / 120});
        }
        cases.push_back(std::move(ramp));
    }
    for (const auto& c : cases) {
        for (const auto style : kPatterns) {
            const QPen pen = patternPen(style);
            EXPECT_EQ(patterned(pen, c.path), everyPoint(pen, c.path)) << c.what << ", style " << style;
        }
    }
}

// Where it turns back inside a column, both extremes of every column show (every point's pattern may
// leave one in a gap), and the pattern goes on after.
TEST(PatternedPolyline, TurningColumnsShowTheirExtremesAndThePatternGoesOn) {
    std::vector<QPoint> path;
    addNoise(path, 10, 109, 500, 20, 120);
    for (int x = 110; x < 390; ++x) {
        addPoint(path, {x, 60 + (x % 40) / 2});
    }
    for (const auto style : kPatterns) {
        const QPen pen = patternPen(style);
        const QImage fast = patterned(pen, path);
        const QImage every = everyPoint(pen, path);
        for (int x = 10; x < 110; ++x) {
            int low = kImage.height();
            int high = -1;
            for (const auto& p : path) {
                if (p.x() == x) {
                    low = std::min(low, p.y());
                    high = std::max(high, p.y());
                }
            }
            const auto painted = paintedRows(fast, x);
            // The column's own stroke, and where it steps over to the next column nothing further out.
            EXPECT_EQ(painted.first, low) << "column " << x << ", style " << style;
            EXPECT_EQ(painted.second, high) << "column " << x << ", style " << style;
            // Every point's pattern may leave an extreme in a gap; it reaches no further than the square
            // cap of a dash past it.
            const auto everyRows = paintedRows(every, x);
            EXPECT_GE(everyRows.first, painted.first - 1) << "column " << x << ", style " << style;
            EXPECT_LE(everyRows.second, painted.second + 1) << "column " << x << ", style " << style;
        }
        const QImage solid = everyPoint(patternPen(Qt::SolidLine), path);
        EXPECT_LT(paintedPixels(fast, 112), paintedPixels(solid, 112)) << "style " << style;
        EXPECT_GT(paintedPixels(fast, 112), 0) << "style " << style;
    }
}

// A wide pen is solid: every column cut to its first point, extremes and last point draws its pixels.
TEST(ColumnExtremes, WideSolidLinesKeepTheirPixels) {
    std::vector<QPoint> path;
    addNoise(path, 10, 200, 300, 30, 170);
    for (int x = 201; x < 390; x += 2) {
        addPoint(path, {x, 100 + (x % 17) * 3});
    }
    std::vector<QPoint> cut = path;
    keepColumnExtremes(cut);
    EXPECT_LE(cut.size(), 4 * 191 + 95U);
    for (const int width : {2, 3}) {
        QPen pen(Qt::white);
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        const auto lineByLine = [](const std::vector<QPoint>& points) {
            return [&points](QPainter& p) {
                for (std::size_t i = 1; i < points.size(); ++i) {
                    p.drawLine(points[i - 1], points[i]);
                }
            };
        };
        EXPECT_EQ(picture(pen, lineByLine(cut)), picture(pen, lineByLine(path))) << "width " << width;
    }
}

} // namespace
} // namespace wavomat
