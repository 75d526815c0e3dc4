/*
 * Checks a TraceSettings record and corrects it in place. putLoadedSettingsRight keeps the order
 * the steps need: clashing counts give way to the defaults first, because repairSettings derives
 * the channel kinds from the counts. The result tells the two kinds of correction apart.
 */
#include "trace/settings/tracesettingsrules.h"

#include "trace/scope/tracetables.h"

namespace drovane {

namespace {

constexpr int kDefaultAnalogChannels = 3;
constexpr std::array<std::uint8_t, 3> kDefaultSources = {0, 6, 8};
constexpr std::array<std::int16_t, 4> kDefaultAmplitudes = {1, 1, 1, 0};
constexpr std::array<std::int16_t, 3> kDefaultBiases = {20, 203, 396};
constexpr std::int16_t kDefaultCode = 2;
constexpr int kMaxTriggerCondition = 4;

template <typename T>
bool repair(T& field, T value) {
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

} // namespace

void applyDefaultSettings(TraceSettings& s, int typeIndex) {
    s.nAnalogCount = kDefaultAnalogChannels;
    s.nDigitalCount = 0;
    // Only channels 0 to 2 get a kind here; the repair after it in putLoadedSettingsRight sets the
    // others to 0 from the counts.
    for (std::size_t c = 0; c < kDefaultSources.size(); ++c) {
        s.nChannelKind[c] = 1;
        s.bySource[c] = kDefaultSources[c];
        s.nBias[c] = kDefaultBiases[c];
    }
    for (std::size_t c = 0; c < kDefaultAmplitudes.size(); ++c) {
        s.nAmplitude[c] = kDefaultAmplitudes[c];
    }
    s.nPeriodCode = kDefaultCode;
    s.nTrigPosition = 0;
    s.nTimeBaseCode = kDefaultCode;
    s.nStationRow.fill(1);
    s.nTypeIndex.fill(static_cast<std::int16_t>(typeIndex));
}

bool countsClash(const TraceSettings& s) {
    // Read as unsigned, a negative count fails the same upper bound: -1 becomes 65535, which is
    // above 4.
    const auto analog = static_cast<std::uint16_t>(s.nAnalogCount);
    const auto digital = static_cast<std::uint16_t>(s.nDigitalCount);
    return analog > kTraceAnalogChannels || digital > kTraceChannels || analog + digital > kTraceChannels;
}

bool repairSettings(TraceSettings& s, int typeIndex) {
    bool changed = false;
    for (int c = 0; c < kTraceChannels; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (s.nStationRow[i] < 0 || s.nStationRow[i] > kTraceConnectionRows) {
            // repair stands left of || so that it runs even when changed is already true; the
            // other order would skip it.
            changed = repair(s.nStationRow[i], std::int16_t{0}) || changed;
        }
        if (s.nTypeIndex[i] < 0 || s.nTypeIndex[i] >= kTraceInverterTypes) {
            changed = repair(s.nTypeIndex[i], static_cast<std::int16_t>(typeIndex)) || changed;
        }
        if (s.nTrigEdge[i] < 0 || s.nTrigEdge[i] > kMaxTriggerCondition) {
            changed = repair(s.nTrigEdge[i], std::int16_t{0}) || changed;
        }
        // With 3 analog and 2 digital channels, channels 0 to 2 get kind 1, 3 and 4 get 2, and 5
        // to 7 get 0.
        const std::int16_t kind = c < s.nAnalogCount ? 1 : c < s.nAnalogCount + s.nDigitalCount ? 2 : 0;
        changed = repair(s.nChannelKind[i], kind) || changed;
    }
    if (!isPeriodCode(s.nPeriodCode)) {
        changed = repair(s.nPeriodCode, kDefaultCode) || changed;
    }
    if (!isTimeBaseCode(s.nMode != 0, s.nTimeBaseCode)) {
        changed = repair(s.nTimeBaseCode, kDefaultCode) || changed;
    }
    return changed;
}

SettingsCheck putLoadedSettingsRight(TraceSettings& settings, int typeIndex) {
    SettingsCheck check;
    if (countsClash(settings)) {
        applyDefaultSettings(settings, typeIndex);
        check.countsReset = true;
    }
    check.repaired = repairSettings(settings, typeIndex);
    return check;
}

} // namespace drovane
