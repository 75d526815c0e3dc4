// Where the seven-segment display CStaticCounter draws: its metrics, the digit positions of a text and the
// segments of a figure, as plain numbers. Positions 0..7 run from left to right; the text is laid out
// from its last character at position 7 leftwards, a decimal point sitting on the left edge of the cell
// to its right.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace drovane {

// Segment bits: a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle, and
// the decimal point. No character uses bit 0x01.
inline constexpr std::uint16_t kSegA = 0x80;
inline constexpr std::uint16_t kSegB = 0x40;
inline constexpr std::uint16_t kSegC = 0x20;
inline constexpr std::uint16_t kSegD = 0x10;
inline constexpr std::uint16_t kSegE = 0x08;
inline constexpr std::uint16_t kSegF = 0x04;
inline constexpr std::uint16_t kSegG = 0x02;
inline constexpr std::uint16_t kSegPoint = 0x100;
inline constexpr std::uint16_t kWholeFigure = 0x1FE;

// The segments of a character: digits, '-' and '.'; any other character draws nothing.
[[nodiscard]] std::uint16_t counterSegments(char c) noexcept;

// The metrics, fixed from the client height at the first paint: the stroke s (also the pen width) and
// the segment length L.
struct CounterMetrics {
    int stroke = 1;
    int segment = 1;
};
[[nodiscard]] CounterMetrics counterMetrics(int clientHeight) noexcept;

// The left edge of the cell at position: position × (L + 4s) above 0, the position itself at 0 and below
// (so that what does not fit piles up at the left edge).
[[nodiscard]] int counterCellX(int position, const CounterMetrics& metrics) noexcept;

// One figure to draw: at a position, its segments, lit or dimmed (the unlit figure behind).
struct CounterFigure {
    int position = 0;
    std::uint16_t segments = 0;
    bool dimmed = false;
    friend bool operator==(const CounterFigure&, const CounterFigure&) = default;
};

// The figures of text in drawing order. For the character at index i (from the last to the first):
// with showUnlit, the whole figure dimmed at position i, then the character itself at position p, which
// starts at 7 and moves one left for every character but '.', which is drawn at p + 1 instead.
[[nodiscard]] std::vector<CounterFigure> counterFigures(std::string_view text, bool showUnlit);

// One stroke of a figure, in client coordinates (y from the top).
struct SegmentLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const SegmentLine&, const SegmentLine&) = default;
};

// The strokes of segments drawn in the cell whose left edge is cellX, in the order of the bits a..g and
// the point.
[[nodiscard]] std::vector<SegmentLine> segmentLines(int cellX, std::uint16_t segments,
                                                    const CounterMetrics& metrics);

} // namespace drovane
