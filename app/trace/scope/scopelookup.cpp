/*
 * Finds analog sources in the records of one inverter type and holds a few small value helpers. A
 * source can be named in two ways: by its index, which findRecord compares with byIndex, or by its
 * position in a source list, which GetAnalogByPosition turns into an index. Methods that start
 * from a position go through both steps, so gaps in the records do no harm. A null catalogue or an
 * unknown source ends in an empty result, false or 0, so callers need no check of their own.
 */
#include "platform/text.h"
#include "trace/scope/scopecommon.h"
#include "trace/scope/scopetypes.h"
#include "trace/scope/tracetables.h"

#include <algorithm>
#include <string_view>

namespace drovane {

namespace {

bool isScaled(int dataFormat) noexcept {
    return dataFormat == 12 || dataFormat == 13 || dataFormat == 24 || dataFormat == 37;
}

} // namespace

CScopeCommon::CScopeCommon(TraceMessages messages) : messages_(std::move(messages)) {}

// The pointer refers into the caller's records and is valid only as long as they are. With two
// present records of the same byIndex, the first one is returned.
const TraceAnalogSource* CScopeCommon::findRecord(const AnalogSourceRecords* records, int index) const {
    if (records == nullptr || index < 0 || index >= kAnalogSourcesPerType) {
        return nullptr;
    }
    // A record the load did not fill is zero, byIndex 0 included: only present records count.
    const auto found = std::find_if(records->begin(), records->end(), [&](const TraceAnalogSource& r) {
        return r.isPresent() && r.byIndex == index;
    });
    return found != records->end() ? &*found : nullptr;
}

std::optional<AnalogSourceInfo> CScopeCommon::GetAnalogSource(const AnalogSourceRecords* records,
                                                              int scalingValue, int index) const {
    const TraceAnalogSource* r = findRecord(records, index);
    if (r == nullptr) {
        return std::nullopt;
    }
    AnalogSourceInfo info;
    info.nMaxCommData = r->nMaxCommData;
    info.formula = std::string(r->szFormula.view());
    info.nSign = r->nSign;
    info.name = std::string(r->szName.view());
    info.formula2 = std::string(r->szFormula2.view());
    info.text3 = std::string(r->szText3.view());
    info.nWord3 = r->nWord3;
    info.nWord4 = r->nWord4;
    info.text4 = std::string(r->szText4.view());
    info.nUnitNo = r->nUnitNo;
    // These are the stored ends of the range; the Nmax case below replaces both.
    info.maxValue = r->fMaxValue;
    info.minValue = r->fMinValue;
    info.nDataFormat = r->nDataFormat;
    // The search is case-sensitive. With a scalingValue of 1500, a formula that contains "Nmax"
    // gets the number put in and the range becomes -1500 to 1500, whatever the record's own limits
    // are.
    if (info.formula.find("Nmax") != std::string::npos) {
        // The source is scaled by the drive's own maximum: its range follows the scaling value.
        info.formula = replaceNmax(info.formula, scalingValue, kFormulaSize);
        info.maxValue = scalingValue;
        info.minValue = -scalingValue;
    }
    return info;
}

std::optional<AnalogPick> CScopeCommon::GetAnalogByPosition(const AnalogSourceRecords* records,
                                                            int listPosition) const {
    if (records == nullptr || listPosition < 0) {
        return std::nullopt;
    }
    int position = 0;
    for (int i = 0; i < kAnalogListRecords; ++i) {
        const TraceAnalogSource& r = (*records)[static_cast<std::size_t>(i)];
        // Absent records do not advance the position. With slots 0, 2 and 3 present, position 1 is
        // the record in slot 2.
        if (!r.isPresent()) {
            continue;
        }
        if (position == listPosition) {
            return AnalogPick{r.byIndex, std::string(r.szName.view())};
        }
        ++position;
    }
    return std::nullopt;
}

int CScopeCommon::GetFncKind(const AnalogSourceRecords* records, int listPosition) const {
    const auto pick = GetAnalogByPosition(records, listPosition);
    // The pick carries only index and name, so the full record is fetched again by its index.
    const TraceAnalogSource* r = pick ? findRecord(records, pick->index) : nullptr;
    return r != nullptr ? r->byFncKind : 0;
}

int CScopeCommon::GetFncNo(const AnalogSourceRecords* records, int listPosition) const {
    const auto pick = GetAnalogByPosition(records, listPosition);
    const TraceAnalogSource* r = pick ? findRecord(records, pick->index) : nullptr;
    return r != nullptr ? r->byFncNo : 0;
}

bool CScopeCommon::IsScaledFormat(const AnalogSourceRecords* records, int index) const {
    const TraceAnalogSource* r = findRecord(records, index);
    // Format 37 is both scaled and dual range, so this and IsDualRangeFormat can be true for the
    // same source.
    return r != nullptr && isScaled(r->nDataFormat);
}

bool CScopeCommon::IsDualRangeFormat(const AnalogSourceRecords* records, int index) const {
    const TraceAnalogSource* r = findRecord(records, index);
    return r != nullptr && isDualRange(r->nDataFormat);
}

void CScopeCommon::StoreDataFormats(const TraceAnalogCatalog& catalog, const TraceSettings& settings,
                                    TraceRequest& request) const {
    for (int c = 0; c < kTraceAnalogChannels; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const AnalogSourceRecords& records = analogRecordsOf(catalog, settings.nTypeIndex[i]);
        // For an analog channel bySource is a list position, so it has to be turned into an index
        // before the record can be found.
        const auto pick = GetAnalogByPosition(&records, settings.bySource[i]);
        const TraceAnalogSource* r = pick ? findRecord(&records, pick->index) : nullptr;
        // No source gives 0, while a source whose format was missing in the settings holds 65535
        // and comes out as -1 in 16 signed bits.
        request.dataFormats[i] = static_cast<std::int16_t>(r != nullptr ? r->nDataFormat : 0);
    }
}

int CScopeCommon::GetAnalogCount(int n) const {
    // n counts from 1, so n = 1 reads the count of type 0. Before the first load each count is 0.
    return n >= 1 && n <= kTraceInverterTypes ? analogCounts_[static_cast<std::size_t>(n - 1)] : 0;
}

int CScopeCommon::AcceptTrigValue(int /*value*/) noexcept {
    // A triggered start takes whatever the drive reported.
    return 1;
}

// Higher bytes are ignored: 0x0103 has the low byte 3 and gives 2. Low bytes 0 and 1 both give 0,
// so the result is never negative.
int CScopeCommon::BlockIndex(int code) noexcept {
    const int low = code & 0xFF;
    return low == 0 ? 0 : low - 1;
}

int CScopeCommon::IsBit1Set(int value) noexcept {
    // Bits count from 0, so this tests the value 2: 6 gives 1 and 5 gives 0.
    return (value & 0x02) != 0 ? 1 : 0;
}

long CScopeCommon::ComboNumber(const ComboItems& combo, bool hex) noexcept {
    // Also covers a selection left pointing past the end of a list that has become shorter.
    if (combo.selected < 0 || static_cast<std::size_t>(combo.selected) >= combo.texts.size()) {
        return 0;
    }
    // Trimmed first, because the prefix test below looks at the very first characters.
    std::string_view text = plat::trim(combo.texts[static_cast<std::size_t>(combo.selected)]);
    if (hex) {
        // Hexadecimal value texts carry a "0x" before their digits.
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            text.remove_prefix(2);
        }
        return static_cast<long>(plat::parseLeadingHex(text));
    }
    return static_cast<long>(plat::parseLeadingInt64(text));
}

} // namespace drovane
