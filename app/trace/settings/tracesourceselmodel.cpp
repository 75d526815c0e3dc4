/*
 * Turns a choice of channel counts, or of one row's source, into matching fields of the edit copy
 * and the trigger block. The composition is held in nChannelKind (1 analog, 2 digital, 0 unused),
 * with analog channels in front and digital ones right behind. A new count first resets the
 * channels it affects and then writes their kinds. The store calls look a source up in the
 * catalogue of the inverter type, and the digital one relies on nAnalogCount being set already.
 */
#include "trace/settings/tracesourceselmodel.h"

#include "platform/index.h"

#include <algorithm>
#include <utility>

namespace drovane {

namespace {

constexpr int kNibbleMax = 15;
// The trigger mode a freed analog channel gets, in the record and in its condition byte alike.
constexpr int kFreedTrigMode = 5;

// Checked before storeDigital narrows the numbers to bytes, so file number 16 is turned down
// rather than cut to fit.
bool fitsSlot(const DigitalEntryInfo& info) {
    return info.fileNo >= 0 && info.fileNo <= kNibbleMax && info.bitPos >= 0 && info.bitPos <= kNibbleMax;
}

} // namespace

std::array<bool, kTraceChannels + 1> digitalCountsAllowed(int analogCount) {
    std::array<bool, kTraceChannels + 1> allowed{};
    for (int d = 0; d <= kTraceChannels; ++d) {
        // With three analog channels d may reach 5, as 3 + 5 = 8; with four only d = 0 passes,
        // through the first test.
        allowed[plat::toIndex(d)] =
            d == 0 || (analogCount < kTraceAnalogChannels && analogCount + d <= kTraceChannels);
    }
    return allowed;
}

std::optional<DigitalPlace> firstDigitalEntry(const TraceDigitalPart& part) {
    const CScopeCommon scope;
    for (int e = 0; e < kDigitalEntriesPerBlock; ++e) {
        const auto info = scope.GetDigitalEntry(part, 0, e);
        // The first missing entry ends the search, while an entry that is there but does not fit
        // is passed over.
        if (!info) {
            break;
        }
        if (fitsSlot(*info)) {
            return DigitalPlace{0, e};
        }
    }
    return std::nullopt;
}

SourceCatalogs catalogsOf(const TraceSourceCatalog& catalog) {
    return {[&catalog](int type) { return &analogRecordsOf(catalog.analog, type); },
            [&catalog](int type) { return &digitalPartOf(catalog.digital, type); }};
}

TraceSourceSelModel::TraceSourceSelModel(TraceSettings& edit, TraceTriggerBlock& block,
                                         SourceCatalogs catalogs, const CScopeCommon& scope)
    : edit_(edit), block_(block), catalogs_(std::move(catalogs)), scope_(scope) {
    countsFromKinds();
}

void TraceSourceSelModel::countsFromKinds() {
    analogCount_ =
        std::min(static_cast<int>(std::ranges::count(edit_.nChannelKind, 1)), kTraceAnalogChannels);
    // Analog kinds are counted first and limit the rest: six analog and two digital kinds give the
    // counts 4 and 2. The kinds themselves stay as they are.
    digitalCount_ =
        std::min(static_cast<int>(std::ranges::count(edit_.nChannelKind, 2)), kTraceChannels - analogCount_);
}

bool TraceSourceSelModel::chooseAnalogCount(int count) {
    count = std::clamp(count, 0, kTraceAnalogChannels);
    if (count == analogCount_) {
        return false;
    }
    analogCount_ = count;
    // Channels below both the old and the new count keep their source: 3 to 2 resets from index 2,
    // and so does 2 to 4. The old count must be read before the next line overwrites it.
    resetChannelsFrom(std::min<int>(edit_.nAnalogCount, count));
    edit_.nAnalogCount = static_cast<std::int16_t>(count);
    edit_.nDigitalCount = 0;
    digitalCount_ = 0;
    for (int n = 0; n < kTraceChannels; ++n) {
        edit_.nChannelKind[plat::toIndex(n)] = n < count ? 1 : 0;
    }
    return true;
}

bool TraceSourceSelModel::chooseDigitalCount(int count) {
    if (count == digitalCount_ || count < 0 || !digitalCountsAllowed(analogCount_)[plat::toIndex(count)]) {
        return false;
    }
    digitalCount_ = count;
    resetChannelsFrom(analogCount_);
    // Written before the loop, because storeDigital subtracts nAnalogCount to find the trigger
    // slot.
    edit_.nAnalogCount = static_cast<std::int16_t>(analogCount_);
    edit_.nDigitalCount = static_cast<std::int16_t>(count);
    for (int n = analogCount_; n < kTraceChannels; ++n) {
        if (n < analogCount_ + count) {
            edit_.nChannelKind[plat::toIndex(n)] = 2;
            assignFirstDigitalEntry(n);
        } else {
            edit_.nChannelKind[plat::toIndex(n)] = 0;
        }
    }
    return true;
}

// Gives a new digital channel a source at once. Without a digital part or a fitting entry the
// channel keeps its cleared fields, though its kind is already 2.
void TraceSourceSelModel::assignFirstDigitalEntry(int channel) {
    const TraceDigitalPart* part = catalogs_.digital(edit_.nTypeIndex[plat::toIndex(channel)]);
    if (const auto place = part != nullptr ? firstDigitalEntry(*part) : std::nullopt) {
        static_cast<void>(
            storeDigital(channel, edit_.nTypeIndex[plat::toIndex(channel)], place->block, place->entry));
    }
}

void TraceSourceSelModel::resetChannelsFrom(int first) {
    for (int j = std::max(first, 0); j < kTraceChannels; ++j) {
        const std::size_t c = plat::toIndex(j);
        edit_.bySource[c] = 0;
        edit_.byFileNo[c] = 0;
        edit_.bTrigSource[c] = 0;
        edit_.nTrigEdge[c] = 0;
        if (j < kTraceAnalogChannels) {
            edit_.nTrigCond[c] = 0;
            edit_.nTrigMode[c] = kFreedTrigMode;
            edit_.nTrigLevelPct[c] = 0;
            edit_.nTrigAux[c] = 0;
            edit_.fTrigLevel[c] = 0;
            triggerblock::setAnalogCondition(block_, j, kFreedTrigMode, 0);
        }
        // The function fields do not go to zero but to list position 0 of the channel's own
        // inverter type, matching the bySource of 0 set above.
        const AnalogSourceRecords* records = catalogs_.analog(edit_.nTypeIndex[c]);
        edit_.byFncKind[c] = static_cast<std::uint8_t>(scope_.GetFncKind(records, 0));
        edit_.byFncNo[c] = static_cast<std::uint8_t>(scope_.GetFncNo(records, 0));
        edit_.byBitPos[c] = 0;
        triggerblock::clearDigitalCondition(block_, j);
        triggerblock::clearDigitalSource(block_, j);
    }
}

void TraceSourceSelModel::storeAnalog(int channel, int type, int listPosition, bool triggered) {
    const std::size_t c = plat::toIndex(channel);
    const AnalogSourceRecords* records = catalogs_.analog(type);
    const auto kind = static_cast<std::uint8_t>(scope_.GetFncKind(records, listPosition));
    const auto number = static_cast<std::uint8_t>(scope_.GetFncNo(records, listPosition));
    // An analog channel keeps its list position here, a digital one its bit position, so bySource
    // can only be read together with nChannelKind.
    edit_.bySource[c] = static_cast<std::uint8_t>(listPosition);
    // In a triggered trace these three fields of the record stay untouched; the function goes to
    // the trigger block below.
    if (!triggered) {
        edit_.byFncKind[c] = kind;
        edit_.byFncNo[c] = number;
        edit_.byBitPos[c] = 0;
    }
    if (channel < kTraceAnalogChannels) {
        triggerblock::setAnalogSource(block_, channel, kind, number);
    }
    edit_.nChannelKind[c] = 1;
}

bool TraceSourceSelModel::storeDigital(int channel, int type, int block, int entry) {
    const TraceDigitalPart* part = catalogs_.digital(type);
    const auto info = part != nullptr ? scope_.GetDigitalEntry(*part, block, entry) : std::nullopt;
    // Every check comes before the first write, so a false result leaves the record and the block
    // unchanged.
    if (!info || !fitsSlot(*info)) {
        return false;
    }
    const std::size_t c = plat::toIndex(channel);
    edit_.byFileNo[c] = static_cast<std::uint8_t>(info->fileNo);
    edit_.bySource[c] = static_cast<std::uint8_t>(info->bitPos);
    edit_.byFncKind[c] = static_cast<std::uint8_t>(info->fncKind);
    edit_.byFncNo[c] = static_cast<std::uint8_t>(info->fncNo);
    edit_.byBitPos[c] = static_cast<std::uint8_t>(info->bitPos);
    // Slots count from the first digital channel: with two analog channels, channel index 3 gets
    // slot 1. A negative slot leaves the block alone.
    const int slot = channel - edit_.nAnalogCount;
    if (slot >= 0 && slot < kTraceChannels) {
        triggerblock::setDigitalSource(block_, slot, info->fileNo, info->bitPos);
    }
    edit_.nChannelKind[c] = 2;
    return true;
}

} // namespace drovane
