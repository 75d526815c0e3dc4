// The arithmetic of the plot set-up that needs no plot: graph numbers, the Y zoom of an analog channel
// and the zoom that an automatic Y adjustment leaves.
#pragma once

#include "trace/settings/tracesettings.h"

#include <array>
#include <cstdint>

namespace drovane {

// Zoom factor of an analog channel's nZoom (read as unsigned): 0..999 give (1000 - nZoom) / 1000,
// anything larger 1.0.
[[nodiscard]] double zoomFactor(std::int16_t nZoom) noexcept;

// The nZoom an automatic Y adjustment leaves, from the axis scales it chose over the source's full
// scale (0 for a zero full scale): the full range (a ratio of 1 or more) is stored as 0, else
// 1000 - 1000 x the larger ratio, truncated.
[[nodiscard]] std::int16_t adjustedZoom(double positiveScale, double positiveFull, double negativeScale,
                                        double negativeFull) noexcept;

// k, the number of analog channels among 1..4: they take graphs 1..k in channel order, and digital
// channel j (1..8) takes graph k + j.
[[nodiscard]] int analogGraphCount(const TraceSettings& settings) noexcept;

// The index (0..7) among the digital channels of channel n (1..8), or -1 when n is no digital channel
// behind the analog ones.
[[nodiscard]] int digitalIndexOf(const TraceSettings& settings, int n) noexcept;

} // namespace drovane
