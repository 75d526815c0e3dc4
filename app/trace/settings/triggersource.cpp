/*
 * Turns the trigger part of the trace settings into a TriggerSourceInfo and the level word of the
 * trigger block. BuildTriggerSource works on a copy of info: it finds the analog trigger channel,
 * looks that channel's source up in the catalogue, then turns each digital channel's edge into a
 * condition code. The lookup is the one step that can fail, so the block and info are written
 * after it.
 */
#include "trace/settings/triggersource.h"

#include "platform/index.h"

#include <algorithm>

namespace drovane {

int analogTriggerChannel(const TraceSettings& settings) noexcept {
    const int analog = std::clamp<int>(settings.nAnalogCount, 0, kTraceAnalogChannels);
    for (int i = 0; i < analog; ++i) {
        if (settings.bTrigSource[plat::toIndex(i)] != 0) {
            return i;
        }
    }
    return -1;
}

std::uint16_t digitalConditionCode(int condition) noexcept {
    switch (condition) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 7;
    case 4:
        return 8;
    default:
        return 10;
    }
}

bool BuildTriggerSource(const TraceSettings& settings, const TriggerCatalog& catalog, TriggerSourceInfo& info,
                        TraceTriggerBlock& block) {
    // Fields not reset below keep the caller's values when no analog channel triggers:
    // nSourceCount, wFullScale, wSign, nLevelPct and fLevel.
    TriggerSourceInfo built = info;
    built.nTrigChannel = 0;
    built.wRising = 0xFFFF;
    built.wPosition = 0;
    built.wCarrier = 0;
    built.wDigEnable.fill(0);
    built.wDigCond.fill(10);

    const int trigger = analogTriggerChannel(settings);
    if (trigger >= 0) {
        built.nTrigChannel = static_cast<std::int16_t>(trigger + 1);
        built.nSourceCount = static_cast<std::int16_t>(catalog.sourceCount);
        // The search stops at kAnalogSourcesPerType even if the catalogue claims more;
        // nSourceCount above keeps the claimed figure.
        const int count = std::clamp(catalog.sourceCount, 0, kAnalogSourcesPerType);
        const TraceAnalogSource* entry = nullptr;
        for (int k = 0; catalog.records != nullptr && catalog.sourceCode >= 0 && k < count; ++k) {
            if ((*catalog.records)[plat::toIndex(k)].byIndex == catalog.sourceCode) {
                entry = &(*catalog.records)[plat::toIndex(k)];
                break;
            }
        }
        // Null records, a negative source code and a count of 0 end here too, since the loop then
        // never runs.
        if (entry == nullptr) {
            return false;
        }
        built.wFullScale = static_cast<std::uint16_t>(entry->nMaxCommData);
        built.wSign = entry->nSign;
        built.nLevelPct = settings.nTrigLevelPct[plat::toIndex(trigger)];
        built.fLevel = settings.fTrigLevel[plat::toIndex(trigger)];
        built.wRising = settings.nTrigEdge[plat::toIndex(trigger)] == 1 ? 1 : 0;
    }
    const int analog = std::clamp<int>(settings.nAnalogCount, 0, kTraceChannels);
    // Digital channels follow the analog ones in nTrigEdge, so they get only the remaining places
    // and analog + j stays below kTraceChannels. With 3 analog channels the first digital one
    // reads nTrigEdge[3] but fills wDigEnable[0].
    const int digital = std::clamp<int>(settings.nDigitalCount, 0, kTraceChannels - analog);
    for (int j = 0; j < digital; ++j) {
        const int edge = settings.nTrigEdge[plat::toIndex(analog + j)];
        if (edge > 0) {
            built.wDigEnable[plat::toIndex(j)] = 1;
            built.wDigCond[plat::toIndex(j)] = digitalConditionCode(edge);
        }
    }
    if (trigger >= 0 || digital > 0) {
        built.wPosition = static_cast<std::uint16_t>(settings.nTrigPosition);
    }
    if (digital > 0) {
        built.wCarrier = kTraceAnalogChannels;
    }
    if (trigger >= 0) {
        triggerblock::setTriggerLevelWord(
            block, triggerblock::triggerLevelInTransferUnits(built.wFullScale, built.nLevelPct));
    }
    info = built;
    return true;
}

} // namespace drovane
