// What the channel summary page shows for one channel of the edit copy, but for the source name, which
// the page looks up in the catalogue of the channel's inverter type.
#pragma once

#include "trace/settings/tracesettings.h"

#include <cstdint>
#include <string>

namespace drovane {

struct ChannelSummary {
    bool inUse = false;
    std::string inverter;            // the connection row; empty when not in use
    std::uint32_t kindText = 0;      // string id of the kind
    std::uint32_t conditionText = 0; // string id of the trigger condition; 0 when not in use
};

[[nodiscard]] ChannelSummary summarizeChannel(const TraceSettings& settings, int channel);

} // namespace drovane
