/*
 * Reduces one channel of the settings to a summary row, giving string ids that the page turns into
 * text.
 */
#include "trace/settings/rtmchsetcnfmodel.h"

#include "ids/stringids.h"

#include <algorithm>
#include <array>

namespace drovane {

ChannelSummary summarizeChannel(const TraceSettings& settings, int channel) {
    constexpr std::array<std::uint32_t, 3> kKinds = {kIdsTraceSummaryUnused, kIdsTraceSummaryAnalog,
                                                     kIdsTraceSummaryDigital};
    constexpr int kLastCondition = 4;
    ChannelSummary row;
    // Tested before the channel is used as an array index.
    if (channel < 0 || channel >= kTraceChannels) {
        row.kindText = kKinds[0];
        return row;
    }
    const auto c = static_cast<std::size_t>(channel);
    const int kind = settings.nChannelKind[c];
    row.inUse = kind == 1 || kind == 2;
    row.kindText = row.inUse ? kKinds[static_cast<std::size_t>(kind)] : kKinds[0];
    if (!row.inUse) {
        return row;
    }
    row.inverter = std::to_string(settings.nStationRow[c]);
    // Mode 0 ignores the stored edge. Otherwise an edge of 7 is held to 4 and gives
    // kIdsTraceConditionNone + 4, so the five condition ids must be consecutive.
    const int condition = settings.nMode != 0 ? std::clamp<int>(settings.nTrigEdge[c], 0, kLastCondition) : 0;
    row.conditionText = kIdsTraceConditionNone + static_cast<std::uint32_t>(condition);
    return row;
}

} // namespace drovane
