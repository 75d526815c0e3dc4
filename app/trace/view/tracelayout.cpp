#include "trace/view/tracelayout.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr int kColumnChinese = 290;
constexpr int kColumnEnglish = 305;
constexpr int kScrollIndent = 70;
constexpr int kButtonHeight = 24;
constexpr int kModeHeight = 20;
constexpr int kColumnMargin = 8;

} // namespace

TraceLayout layoutTraceView(const TraceLayoutInput& in) noexcept {
    TraceLayout out;
    LayoutRect& plot = out.plot;
    plot.left = in.anchorLeft;
    plot.top = in.anchorBottom - 2;
    // The column right of the plot takes at least its languages' room, and what its tabs need beside the
    // room left of the plot: a view as wide as the form then holds it whole with the smallest plot.
    const int columnNeeds =
        in.viewLeft + plot.left + 2 + in.scrollHeight + 10 + in.tabSize[0] + kColumnMargin;
    const int columnRoom = std::max(in.chinese ? kColumnChinese : kColumnEnglish, columnNeeds);
    plot.width = std::max({in.viewRight - columnRoom, kMinPlotWidth, in.minPlotSize});
    // Both scroll bars go under the plot, inside the height given.
    plot.height = std::max({in.height - 2 * in.scrollHeight - plot.top, kMinPlotHeight, in.minPlotSize});

    const int scrollWidth = std::max(plot.width - 2 * kScrollIndent, 0);
    out.cursorScroll = {plot.left + kScrollIndent, plot.bottom(), scrollWidth, in.scrollHeight};
    out.timeScroll = {plot.left + kScrollIndent, out.cursorScroll.bottom(), scrollWidth, in.scrollHeight};
    out.cursorScrollV = {plot.right() + 2, plot.top, in.scrollHeight, plot.height};
    out.cursorScrollVRange = std::max(plot.height - in.plotFontHeight, 0);

    const int column = out.cursorScrollV.right() + 10;
    out.tab = {column, plot.top - 50, in.tabSize[0], in.tabSize[1]};
    out.column1 = {column, out.tab.bottom() + 8, 140, kButtonHeight};
    out.column2 = {column + 150, out.tab.bottom() + 8, 110, kButtonHeight};
    out.start = {column + 15, out.column1.bottom() + 8, 120, kButtonHeight};
    out.settings = {column + 30, out.start.bottom() + 8, 105, kButtonHeight};
    for (std::size_t i = 0; i < out.modes.size(); ++i) {
        out.modes[i] = {column + 158, out.start.top + static_cast<int>(i) * 25, 110, kModeHeight};
    }
    return out;
}

TraceFrameSize traceFrameSize(int formWidth, int screenWidth, int screenHeight) noexcept {
    const bool small = screenHeight <= 600;
    return {std::min(formWidth, screenWidth - 10), small ? 580 : 590, small};
}

} // namespace drovane
