// The printed trace page without a printer: where the graph goes, how many pages a trace takes, which
// stretch of samples a page shows, and the legend and footer texts. Lengths are device units.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace drovane {

struct GrpPrintGeometry {
    int pageWidth = 0;  // horizontal resolution less 120
    int pageHeight = 0; // vertical resolution
    int top = 0;        // top margin, three text lines
    int textSpace = 0;  // kept below the graph for the texts
    double scale = 1.0; // plot units to device units
    // The graph's rectangle: left 0, top `top`.
    int graphRight = 0;
    int graphBottom = 0;
};

// The page of a printer of horzRes x vertRes device units whose text is textHeight high, for a plot
// takasa units high. A plot without height is drawn at scale 1.0; the graph never runs into the texts.
[[nodiscard]] GrpPrintGeometry grpPrintGeometry(int horzRes, int vertRes, int textHeight,
                                                int takasa) noexcept;

// Pages of a trace of samples samples, sampleTimeMs apart, with axisXScaleMs shown per page: none
// without samples, time or span.
[[nodiscard]] int tracePageCount(std::int32_t sampleTimeMs, std::uint32_t samples,
                                 std::int32_t axisXScaleMs) noexcept;

// The page a preview opens at: the one holding the window start (1-based).
[[nodiscard]] int tracePreviewFirstPage(std::int32_t sampleTimeMs, std::int32_t windowStart,
                                        std::int32_t axisXScaleMs) noexcept;

// The move that brings the plot from axisXOffsetMs to the start of page (1-based): pages step by the
// span in samples, at least one sample.
[[nodiscard]] std::int32_t tracePageOffset(std::int32_t pageSpanMs, std::int32_t sampleTimeMs, int page,
                                           std::int32_t axisXOffsetMs) noexcept;

// "CHn:" and the channel's name, at most 64 bytes and never cut inside a character.
[[nodiscard]] std::string traceLegendText(int channel, std::string_view name);

// "- page/count -" with both numbers four wide.
[[nodiscard]] std::string tracePageFooter(int page, int count);

} // namespace drovane
