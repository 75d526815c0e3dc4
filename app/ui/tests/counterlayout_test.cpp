// Where the seven-segment display draws: the positions of a text's figures, lit and dimmed, the strokes of
// a figure and the metrics.
#include "ui/controls/counterlayout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using drovane::CounterFigure;

// The lit figures only, as (position, segments).
std::vector<CounterFigure> lit(const std::vector<CounterFigure>& figures) {
    std::vector<CounterFigure> out;
    for (const auto& f : figures) {
        if (!f.dimmed) {
            out.push_back(f);
        }
    }
    return out;
}

std::vector<int> dimmedPositions(const std::vector<CounterFigure>& figures) {
    std::vector<int> out;
    for (const auto& f : figures) {
        if (f.dimmed) {
            EXPECT_EQ(f.segments, drovane::kWholeFigure);
            out.push_back(f.position);
        }
    }
    return out;
}

TEST(CounterLayout, ANegativeValueWithAPoint) {
    const auto figures = drovane::counterFigures("-1.50", true);
    EXPECT_EQ(lit(figures),
              (std::vector<CounterFigure>{{7, 0xFC, false},
                                          {6, 0xB6, false},
                                          {6, drovane::kSegPoint, false}, // left edge of the '5'
                                          {5, 0x60, false},
                                          {4, drovane::kSegG, false}}));
    EXPECT_EQ(dimmedPositions(figures), (std::vector<int>{4, 3, 2, 1, 0}));
    // Each character's dimmed figure comes before it, so that the lit one is drawn over it.
    EXPECT_TRUE(figures.front().dimmed);
    EXPECT_TRUE(dimmedPositions(drovane::counterFigures("-1.50", false)).empty());
}

TEST(CounterLayout, TextLengths) {
    const struct {
        std::string text;
        std::vector<int> litPositions;
    } cases[] = {
        {"0", {7}},
        {"12345678", {7, 6, 5, 4, 3, 2, 1, 0}},
        // Beyond eight positions the figures pile up at the left edge.
        {"1234567890", {7, 6, 5, 4, 3, 2, 1, 0, -1, -2}},
        {"1.2.", {8, 7, 7, 6}}, // a last point lands right of the last cell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> positions;
        for (const auto& f : lit(drovane::counterFigures(c.text, true))) {
            positions.push_back(f.position);
        }
        EXPECT_EQ(positions, c.litPositions);
    }
    EXPECT_EQ(dimmedPositions(drovane::counterFigures("12345678", true)),
              (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));

    const drovane::CounterMetrics m{2, 10};
    EXPECT_EQ(drovane::counterCellX(7, m), 7 * 18);
    EXPECT_EQ(drovane::counterCellX(1, m), 18);
    EXPECT_EQ(drovane::counterCellX(0, m), 0);
    EXPECT_EQ(drovane::counterCellX(-2, m), -2);
}

TEST(CounterLayout, CharacterSegments) {
    const std::string digits = "0123456789";
    const std::vector<std::uint16_t> codes = {0xFC, 0x60, 0xDA, 0xF2, 0x66, 0xB6, 0xBE, 0xE0, 0xFE, 0xF6};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(drovane::counterSegments(digits[i]), codes[i]) << digits[i];
    }
    EXPECT_EQ(drovane::counterSegments('-'), 0x02);
    EXPECT_EQ(drovane::counterSegments('.'), 0x100);
    EXPECT_EQ(drovane::counterSegments('E'), 0);
    // An unknown character still takes its position.
    EXPECT_EQ(lit(drovane::counterFigures("E1", false)),
              (std::vector<CounterFigure>{{7, 0x60, false}, {6, 0, false}}));
}

TEST(CounterLayout, StrokesAndMetrics) {
    const drovane::CounterMetrics m = drovane::counterMetrics(100);
    EXPECT_EQ(m.stroke, 7);
    EXPECT_EQ(m.segment, 35);
    EXPECT_EQ(drovane::counterMetrics(5).stroke, 1) << "never below one pixel";
    EXPECT_EQ(drovane::counterMetrics(2).segment, 1);

    using drovane::SegmentLine;
    const drovane::CounterMetrics small{2, 10}; // s = 2, L = 10
    EXPECT_EQ(drovane::segmentLines(100, drovane::kWholeFigure, small),
              (std::vector<SegmentLine>{
                  {104, 2, 110, 2},   // a
                  {112, 4, 112, 14},  // b
                  {112, 18, 112, 26}, // c
                  {104, 28, 110, 28}, // d
                  {102, 18, 102, 26}, // e
                  {102, 4, 102, 14},  // f
                  {104, 16, 110, 16}, // g
                  {98, 28, 99, 28},   // the point, left of the cell
              }));
    EXPECT_EQ(drovane::segmentLines(0, 0x60, small),
              (std::vector<SegmentLine>{{12, 4, 12, 14}, {12, 18, 12, 26}}));
}

} // namespace
