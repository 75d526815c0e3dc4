/*
 * Converts between stored trace settings and what the plot works with: a zoom value to a factor,
 * axis scales back to a zoom value, and channel kinds to graph positions.
 */
#include "trace/view/plotrules.h"

#include <algorithm>

namespace drovane {

double zoomFactor(std::int16_t nZoom) noexcept {
    // As unsigned, -1 becomes 65535, so a negative zoom gives 1.0 and no factor above it.
    const auto zoom = static_cast<std::uint16_t>(nZoom);
    return zoom <= 999 ? (1000.0 - zoom) * 0.001 : 1.0;
}

std::int16_t adjustedZoom(double positiveScale, double positiveFull, double negativeScale,
                          double negativeFull) noexcept {
    const double rp = positiveFull != 0.0 ? positiveScale / positiveFull : 0.0;
    const double rn = negativeFull != 0.0 ? negativeScale / negativeFull : 0.0;
    if (rp >= 1.0 || rn >= 1.0) {
        return 0; // the full range
    }
    // A scale of 2.5 over a full 10 gives 0.25 and so 750, which zoomFactor turns back into 0.25.
    const int zoom = static_cast<int>(1000.0 - 1000.0 * std::max(rp, rn));
    // A negative ratio (a scale across zero) cannot widen beyond the full range.
    return static_cast<std::int16_t>(zoom >= 1000 ? 0 : zoom);
}

int analogGraphCount(const TraceSettings& settings) noexcept {
    return static_cast<int>(std::count(settings.nChannelKind.begin(),
                                       settings.nChannelKind.begin() + kTraceAnalogChannels,
                                       std::int16_t{1}));
}

int digitalIndexOf(const TraceSettings& settings, int n) noexcept {
    if (n < 1 || n > kTraceChannels || settings.nChannelKind[static_cast<std::size_t>(n - 1)] != 2) {
        return -1;
    }
    // With nAnalogCount 3, channel 6 gives 2.
    const int j = n - settings.nAnalogCount - 1;
    return j >= 0 && j < settings.nDigitalCount && j < kTraceChannels ? j : -1;
}

} // namespace drovane
