/*
 * Turns a counter's text into pen strokes in two stages. counterFigures gives characters their
 * positions and segment bits, and segmentLines expands such bits into line ends through a table of
 * coefficients. counterCellX links the two by turning a position into a left edge. Both it and
 * segmentLines must be given the same metrics, or cells and strokes are scaled differently.
 */
#include "ui/controls/counterlayout.h"

#include <algorithm>
#include <array>

namespace drovane {

namespace {

constexpr int kLastPosition = 7;

struct SegmentStroke {
    std::uint16_t bit;
    // Each end as x = cell + ax·L + bx·s + cx and y = ay·L + by·s.
    int ax1, bx1, cx1, ay1, by1;
    int ax2, bx2, cx2, ay2, by2;
};

// With s = 3, L = 17 and the cell at 29, the kSegA row gives a line from (35, 3) to (46, 3). The
// point's x offsets are constants, so it lies at 27 to 28, just left of its cell, at any scale.
constexpr std::array<SegmentStroke, 8> kStrokes = {{
    {kSegA, 0, 2, 0, 0, 1, 1, 0, 0, 0, 1},
    {kSegB, 1, 1, 0, 0, 2, 1, 1, 0, 1, 2},
    {kSegC, 1, 1, 0, 1, 4, 1, 1, 0, 2, 3},
    {kSegD, 0, 2, 0, 2, 4, 1, 0, 0, 2, 4},
    {kSegE, 0, 1, 0, 1, 4, 0, 1, 0, 2, 3},
    {kSegF, 0, 1, 0, 0, 2, 0, 1, 0, 1, 2},
    {kSegG, 0, 2, 0, 1, 3, 1, 0, 0, 1, 3},
    {kSegPoint, 0, 0, -2, 2, 4, 0, 0, -1, 2, 4},
}};

} // namespace

std::uint16_t counterSegments(char c) noexcept {
    static constexpr std::array<std::uint16_t, 10> kDigits = {0xFC, 0x60, 0xDA, 0xF2, 0x66,
                                                              0xB6, 0xBE, 0xE0, 0xFE, 0xF6};
    if (c >= '0' && c <= '9') {
        return kDigits[static_cast<std::size_t>(c - '0')];
    }
    if (c == '-') {
        return kSegG;
    }
    if (c == '.') {
        return kSegPoint;
    }
    return 0;
}

CounterMetrics counterMetrics(int clientHeight) noexcept {
    // Both products are truncated, and max keeps them from reaching 0 in a very low window: height
    // 50 gives stroke 3 and segment 17, height 10 gives 1 and 3.
    return {std::max(1, static_cast<int>(0.07 * clientHeight)),
            std::max(1, static_cast<int>(0.35 * clientHeight))};
}

int counterCellX(int position, const CounterMetrics& metrics) noexcept {
    return position > 0 ? position * (metrics.segment + 4 * metrics.stroke) : position;
}

std::vector<CounterFigure> counterFigures(std::string_view text, bool showUnlit) {
    std::vector<CounterFigure> figures;
    int p = kLastPosition;
    for (int i = static_cast<int>(text.size()) - 1; i >= 0; --i) {
        if (showUnlit) {
            figures.push_back({i, kWholeFigure, true});
        }
        const char c = text[static_cast<std::size_t>(i)];
        // The point does not use up a position. In "1.5" the 5 takes 7 and p becomes 6, so the
        // point goes to 7 and the 1 to 6.
        if (c == '.') {
            figures.push_back({p + 1, kSegPoint, false});
        } else {
            figures.push_back({p, counterSegments(c), false});
            --p;
        }
    }
    return figures;
}

std::vector<SegmentLine> segmentLines(int cellX, std::uint16_t segments, const CounterMetrics& metrics) {
    const int l = metrics.segment;
    const int s = metrics.stroke;
    std::vector<SegmentLine> lines;
    for (const SegmentStroke& k : kStrokes) {
        if ((segments & k.bit) != 0) {
            lines.push_back({cellX + k.ax1 * l + k.bx1 * s + k.cx1, k.ay1 * l + k.by1 * s,
                             cellX + k.ax2 * l + k.bx2 * s + k.cx2, k.ay2 * l + k.by2 * s});
        }
    }
    return lines;
}

} // namespace drovane
