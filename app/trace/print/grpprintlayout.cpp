/*
 * Works out the measures, page numbers and short texts of a printed trace page from plain numbers,
 * without touching a device. The functions share no state, and pages count from 1. Products of
 * sample time and sample number are formed in 64 bits, so long traces do not overflow on the way.
 */
#include "trace/print/grpprintlayout.h"

#include "platform/text.h"

#include <algorithm>
#include <cstdio>

namespace drovane {

namespace {

constexpr int kRightMargin = 120;
constexpr double kGraphAspect = 1.6;
constexpr std::size_t kLegendBytes = 64;

} // namespace

// With 4720 x 4000 units, text height 100 and takasa 500, top is 330, textSpace 1786 and scale
// 4600 / 800 = 5.75. The graph would be 2875 high but room is 1884, so graphBottom is 2214 and
// graphRight 3014; scale stays 5.75.
GrpPrintGeometry grpPrintGeometry(int horzRes, int vertRes, int textHeight, int takasa) noexcept {
    GrpPrintGeometry g;
    g.pageWidth = horzRes - kRightMargin;
    g.pageHeight = vertRes;
    g.top = 3 * (textHeight + 10);
    g.textSpace = 16 * textHeight + 186;
    g.scale = takasa > 0 ? g.pageWidth / (takasa * kGraphAspect) : 1.0;
    // The floor of 0 also keeps the upper bound given to std::clamp from falling below the lower
    // one.
    const double room = std::max(0, g.pageHeight - g.textSpace - g.top);
    const double graph = std::clamp(takasa * g.scale, 0.0, room);
    g.graphRight = static_cast<int>(graph * kGraphAspect);
    g.graphBottom = g.top + static_cast<int>(graph);
    return g;
}

int tracePageCount(std::int32_t sampleTimeMs, std::uint32_t samples, std::int32_t axisXScaleMs) noexcept {
    if (sampleTimeMs <= 0 || axisXScaleMs <= 0 || samples == 0) {
        return 0;
    }
    const std::int64_t span = std::int64_t{sampleTimeMs} * samples;
    // Rounds up, so a part page counts: 2500 ms at 1000 ms per page gives 3499 / 1000 = 3.
    return static_cast<int>((span + axisXScaleMs - 1) / axisXScaleMs);
}

int tracePreviewFirstPage(std::int32_t sampleTimeMs, std::int32_t windowStart,
                          std::int32_t axisXScaleMs) noexcept {
    if (axisXScaleMs <= 0) {
        return 1;
    }
    return static_cast<int>((std::int64_t{sampleTimeMs} * windowStart + 1) / axisXScaleMs) + 1;
}

std::int32_t tracePageOffset(std::int32_t pageSpanMs, std::int32_t sampleTimeMs, int page,
                             std::int32_t axisXOffsetMs) noexcept {
    if (sampleTimeMs <= 0) {
        return 0;
    }
    // For a span of 1000 ms, 10 ms samples, page 3 and an offset of 200 ms, the move is 100 * 2 -
    // 20 = 180 samples.
    const std::int64_t step = std::max<std::int64_t>(pageSpanMs / sampleTimeMs, 1);
    const std::int64_t offset = step * (page - 1) - axisXOffsetMs / sampleTimeMs;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(offset, INT32_MIN, INT32_MAX));
}

std::string traceLegendText(int channel, std::string_view name) {
    const std::string text = "CH" + plat::formatInt(channel) + ":" + std::string(name);
    return text.substr(0, plat::utf8FitLength(text, kLegendBytes));
}

std::string tracePageFooter(int page, int count) {
    char text[40];
    std::snprintf(text, sizeof text, "- %4d/%4d -", page, count);
    return text;
}

} // namespace drovane
