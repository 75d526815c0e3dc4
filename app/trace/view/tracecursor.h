// The arithmetic of the trace view's scrolling, cursors and read-outs, free of widgets: where a scroll code
// moves a cursor, where the window follows it, how the two cursors move together, what a point of the plot
// hits, and how a raw value becomes the text of a read-out. Every division here is guarded: a zero period,
// span or divisor moves nothing and forms no text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drovane {

// The scroll codes of the trace's scroll bars; 8 and above are ignored.
enum TraceScrollCode : int {
    kScrollLineBack = 0,
    kScrollLineOn = 1,
    kScrollPageBack = 2,
    kScrollPageOn = 3,
    kScrollThumbPosition = 4,
    kScrollThumbTrack = 5,
    kScrollToStart = 6,
    kScrollToEnd = 7,
};

// The position a cursor moves to from old on a bar of count positions (0..count - 1); nullopt when the
// code moves nothing (thumb position, a code above 7, a thumb beyond count, no positions).
[[nodiscard]] std::optional<int> cursorTarget(int code, int pos, int old, int count) noexcept;

// The new window start when a time cursor moved from old to p inside the window that starts at start and
// shows visible samples; nullopt when the window stays (p stays inside, or old lay outside it).
[[nodiscard]] std::optional<int> windowForCursor(int old, int p, int start, int visible) noexcept;

// The step of the time scroll bar for codes 0..3, 6 and 7 (count: the samples), and whether a step past
// either end lands on the last window start (toEnd) or on the first.
struct TimeBarStep {
    int step = 0;
    bool toEnd = false;
};
[[nodiscard]] std::optional<TimeBarStep> timeBarStep(int code, int count) noexcept;

// A window start s within 0..last.
[[nodiscard]] int clampWindowStart(long long s, int last) noexcept;

// Both cursors moved by d together: they keep their distance and stop at 0 and at last; upper is the
// first value beyond the end (the time axis's end, the level bar's limit).
struct CursorPair {
    double a = 0.0;
    double b = 0.0;
    friend bool operator==(const CursorPair&, const CursorPair&) = default;
};
[[nodiscard]] CursorPair moveCursorPair(CursorPair from, double d, double upper, double last) noexcept;

// What a point of the plot hits. edge: 0 none, 1 the left (or top) edge, 2 the right (or bottom) edge.
struct PlotHit {
    bool inside = false;
    int index = 0;
    int edge = 0;
    friend bool operator==(const PlotHit&, const PlotHit&) = default;
};

// The character width of the plot's axis texts: the font's width, else half its height, else 6.
[[nodiscard]] int plotCharWidth(int fontWidth, int fontHeight) noexcept;

struct TimeHitInput {
    int x = 0;
    int width = 0;        // the plot's Haba
    int charWidth = 6;    // the drawing area starts at 25 characters + 5
    int windowStart = 0;  // first sample of the window
    double visible = 0;   // samples in the window (span / period)
    int last = 0;         // the last sample
    int lastHitX = 0;     // x of the previous hit test
    bool withEdge = true; // the edges are asked for: a hit at either edge takes its end of the window
};
// A point on the time axis; nullopt when the window has no width (nothing moves).
[[nodiscard]] std::optional<PlotHit> hitTestTime(const TimeHitInput& in) noexcept;
// A point on the level axis of a plot of height H (without the axis text) and a bar of limit positions.
[[nodiscard]] std::optional<PlotHit> hitTestLevel(int y, int height, int limit) noexcept;

// A source's conversion formula: gain, decimals 0..6 and the header's decimals word (bit 15 for a signed
// source). "0..." gives gain 0; a formula without '/' or with a zero divisor has none.
struct ChannelConversion {
    float gain = 0.0F;
    int decimals = 0;
    std::uint16_t word = 0;
    bool isSigned = false;
    friend bool operator==(const ChannelConversion&, const ChannelConversion&) = default;
};
[[nodiscard]] std::optional<ChannelConversion> channelConversion(std::string_view formula, int sign);

// The read-out of raw under conversion, in single precision; nullopt when the value is not finite.
[[nodiscard]] std::optional<std::string> convertedText(const ChannelConversion& conversion, double raw);

// The difference read-out b - a with as many decimals as b shows; nullopt when either text is no number
// (not formed, or "-" for an undelivered sample).
[[nodiscard]] std::optional<std::string> differenceText(std::string_view a, std::string_view b);

} // namespace drovane
