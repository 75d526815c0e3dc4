// The rules a TraceSettings record keeps: its defaults and what a record read from a file must hold
// before the trace works with it. The settings file and the .WVF load share them.
#pragma once

#include "trace/settings/tracesettings.h"

namespace drovane {

// Writes the defaults over the fields they set and leaves every other field as it is: three analog
// channels on sources 0, 6 and 8 of inverter type typeIndex, graph placement, period and time-base code 2,
// connection row 1 for every channel.
void applyDefaultSettings(TraceSettings& settings, int typeIndex);

// Counts the eight channels cannot carry: more than 4 analog, more than 8 digital or 8 in all.
[[nodiscard]] bool countsClash(const TraceSettings& settings);

// Brings the fields a record from a file may hold out of range back into range: connection rows outside
// 0..32 become 0, type indexes outside 0..8 typeIndex, period and time-base codes outside their tables
// the default 2, trigger conditions outside 0..4 none, channel kinds are rebuilt from the counts. The
// counts themselves must not clash. True when anything changed.
bool repairSettings(TraceSettings& settings, int typeIndex);

// What a record read from a file gets before the trace works with it: the defaults over it when its
// counts clash, then the repair of the fields out of range.
struct SettingsCheck {
    bool countsReset = false;
    bool repaired = false;

    [[nodiscard]] bool changed() const noexcept { return countsReset || repaired; }
};
SettingsCheck putLoadedSettingsRight(TraceSettings& settings, int typeIndex);

} // namespace drovane
