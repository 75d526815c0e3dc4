// TriggerSourceInfo: what the trace library is told of a triggered capture's trigger source before the
// drive is armed, built from the live settings and the trigger channel's catalogue entry. BuildTriggerSource
// also writes the trigger level of the block in transfer units.
#pragma once

#include "trace/scope/tracesourcecatalog.h"
#include "trace/settings/tracesettings.h"
#include "trace/settings/tracetrigger.h"

#include <array>
#include <cstdint>

namespace drovane {

struct TriggerSourceInfo {
    std::int16_t nSourceCount = 0; // analog sources of the trigger channel's inverter type
    std::int16_t nTrigChannel = 0; // analog trigger channel 1..4; 0 none
    std::uint16_t wFullScale = 0;  // nMaxCommData of the trigger channel's source
    std::uint16_t wSign = 0;       // its sign flag
    std::int16_t nLevelPct = 0;
    float fLevel = 0;
    std::uint16_t wRising = 0xFFFF; // 1 rising edge, 0 falling; 0xFFFF without an analog trigger channel
    std::uint16_t wPosition = 0;    // nTrigPosition, 0 when nothing triggers
    std::uint16_t wCarrier = 0;     // 4 (analog channel 4 carries the digital bits) with digital channels
    std::array<std::uint16_t, kTraceChannels> wDigEnable{};
    std::array<std::uint16_t, kTraceChannels> wDigCond{};
};

// The trigger channel's part of the source catalogue.
struct TriggerCatalog {
    const AnalogSourceRecords* records = nullptr; // of the channel's inverter type
    int sourceCount = 0;                          // analog sources of that type
    int sourceCode = -1;                          // byIndex of the channel's selected source, -1 none
};

// Index of the first analog channel that is a trigger source; -1 when none is.
[[nodiscard]] int analogTriggerChannel(const TraceSettings& settings) noexcept;

// The trace library's condition code of a digital trigger condition 1..4 (0, 1, 7, 8); 10 for no
// condition or another code.
[[nodiscard]] std::uint16_t digitalConditionCode(int condition) noexcept;

// Fills info from the settings and, for an analog trigger channel, its catalogue entry, and writes the
// level (full scale x percent / 100) into bytes 28..29 of the block. False, with info and the block left
// as they were, when the analog trigger channel's source is not among the first sourceCount entries of
// its catalogue: the drive would be armed at a level of another source.
[[nodiscard]] bool BuildTriggerSource(const TraceSettings& settings, const TriggerCatalog& catalog,
                                      TriggerSourceInfo& info, TraceTriggerBlock& block);

} // namespace drovane
