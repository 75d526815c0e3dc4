// The logic of the trace source page over the sheet's edit copy and the trigger block: the channel
// composition the two rows of count radios set, the reset of the channels a composition change frees,
// and the store of one row's source choice. The page is a form over it.
#pragma once

#include "trace/scope/scopecommon.h"
#include "trace/scope/tracesourcecatalog.h"
#include "trace/settings/tracesettings.h"
#include "trace/settings/tracetrigger.h"

#include <array>
#include <functional>

namespace drovane {

// Digital counts 0..8 that may go with analogCount analog channels: eight channels in all, and none
// beside four analog ones.
[[nodiscard]] std::array<bool, kTraceChannels + 1> digitalCountsAllowed(int analogCount);

// The first entry of the first block that a digital slot byte can carry (file number and bit 0..15).
[[nodiscard]] std::optional<DigitalPlace> firstDigitalEntry(const TraceDigitalPart& part);

// The catalogue parts of an inverter type, as the view lends them; null for a part not there.
struct SourceCatalogs {
    std::function<const AnalogSourceRecords*(int type)> analog;
    std::function<const TraceDigitalPart*(int type)> digital;
};
// The parts of a catalogue held in one piece (it must outlive the result).
[[nodiscard]] SourceCatalogs catalogsOf(const TraceSourceCatalog& catalog);

class TraceSourceSelModel {
public:
    TraceSourceSelModel(TraceSettings& edit, TraceTriggerBlock& block, SourceCatalogs catalogs,
                        const CScopeCommon& scope);

    // The page's counts from the channel kinds of the edit copy.
    void countsFromKinds();
    [[nodiscard]] int analogCount() const noexcept { return analogCount_; }
    [[nodiscard]] int digitalCount() const noexcept { return digitalCount_; }

    // The count radios. False when the count was already chosen (nothing changes).
    bool chooseAnalogCount(int count);
    bool chooseDigitalCount(int count);

    // Clears the source and trigger fields of channel indexes first..7 in the edit copy and the block.
    void resetChannelsFrom(int first);

    // Stores an analog channel's (0..3) source at a list position against the records of type.
    void storeAnalog(int channel, int type, int listPosition, bool triggered);
    // Stores a digital channel's (0..7) entry; false when the entry is not there or does not fit a slot.
    bool storeDigital(int channel, int type, int block, int entry);

private:
    void assignFirstDigitalEntry(int channel);

    TraceSettings& edit_;
    TraceTriggerBlock& block_;
    SourceCatalogs catalogs_;
    const CScopeCommon& scope_;
    int analogCount_ = 0;
    int digitalCount_ = 0;
};

} // namespace drovane
