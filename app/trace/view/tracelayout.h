// Where the trace view's controls go: the plot fills what the right-hand column leaves, the scroll bars
// hug it, and the column (tabs, buttons, modes) follows its right edge. Plain arithmetic on rectangles
// so that it can be checked without a window.
#pragma once

#include <array>

namespace drovane {

struct LayoutRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] int right() const noexcept { return left + width; }
    [[nodiscard]] int bottom() const noexcept { return top + height; }
    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

struct TraceLayoutInput {
    int viewRight = 0;      // the view's right edge, from the frame's left edge
    int viewLeft = 0;       // the view's left edge, from the frame's left edge
    int height = 0;         // the height to lay out in
    int anchorLeft = 0;     // the cursor-time box: the plot starts at its left edge
    int anchorBottom = 0;   // and 2 pixels above its bottom
    int scrollHeight = 0;   // height of a horizontal scroll bar
    int minPlotSize = 0;    // lower bound of the plot's width and height
    int plotFontHeight = 0; // height of the plot's text font
    bool chinese = false;   // the Chinese texts need less room in the column
    std::array<int, 2> tabSize{};
};

struct TraceLayout {
    LayoutRect plot;
    LayoutRect cursorScroll; // 11815, under the plot
    LayoutRect timeScroll;   // 11446, under that
    LayoutRect cursorScrollV;
    int cursorScrollVRange = 0; // 0 .. this
    LayoutRect tab;
    LayoutRect column1;              // 2853
    LayoutRect column2;              // 2854
    LayoutRect start;                // 13088
    LayoutRect settings;             // 13092
    std::array<LayoutRect, 3> modes; // 2631, 2632, 2633
};

inline constexpr int kMinPlotWidth = 610;
inline constexpr int kMinPlotHeight = 503;

[[nodiscard]] TraceLayout layoutTraceView(const TraceLayoutInput& in) noexcept;

// The size the trace window opens in, and whether it opens maximised (screens up to 600 pixels high).
struct TraceFrameSize {
    int width = 0;
    int height = 0;
    bool maximised = false;
};
[[nodiscard]] TraceFrameSize traceFrameSize(int formWidth, int screenWidth, int screenHeight) noexcept;

} // namespace drovane
