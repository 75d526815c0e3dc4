/*
 * Fills the trace-source catalogue from the settings files, one inverter type at a time, with
 * separate passes for analog and digital sources. Both passes first clear the whole catalogue
 * part, then skip types that are not enabled and clamp the counts they read to the array sizes, so
 * that the record loops stay inside the arrays. The settings number analog records and digital
 * entries from 1 but digital blocks from 0. The analog pass ends with the unit names, because
 * these are found by the unit numbers the records must already hold, and it also keeps the counts
 * that GetAnalogCount returns.
 */
#include "ids/stringids.h"
#include "platform/lineio.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "settings/filenames.h"
#include "settings/settings.h"
#include "trace/scope/scopecommon.h"
#include "trace/scope/scopekeys.h"
#include "trace/scope/scopesettings.h"
#include "trace/scope/unitlist.h"

#include <algorithm>
#include <string>

namespace drovane {

namespace {

// Stands for a missing number. A count of -1 clamps to 0, while the casts to narrow fields turn it
// into 255 (8 bits) or 65535 (16 bits).
constexpr int kCatalogMissing = -1;

std::string catalogKey(std::string_view prefix, int n, std::string_view suffix = {}) {
    return std::string(prefix) + plat::formatInt(n) + std::string(suffix);
}

// A number of the catalogue that may carry decimals; missing reads as -1 like the integers.
double readNumber(const ModelIniSection& section, std::string_view key) {
    // Read as text so that decimals survive and an absent key can be told from a stored 0: "12.5"
    // gives 12.5, "0" gives 0, an empty text gives -1.
    const std::string text = section.readString(key);
    return text.empty() ? kCatalogMissing : plat::parseLeadingDouble(text);
}

// The same formats that IsDualRangeFormat reports. The two sets must stay in step, or a source
// would count as dual range without its second range having been loaded.
bool hasSecondRange(int dataFormat) {
    return dataFormat == 22 || dataFormat == 23 || dataFormat == 37;
}

// Record n (1-based) of a type's analog part from its settings.
void loadAnalogRecord(const ModelIniSection& section, int n, TraceAnalogSource& r) {
    namespace key = scopekey;
    // The zero-based index equals the record's slot in the array, as the caller stores record n at
    // n - 1. Record 3 gets byIndex 2, and findRecord goes by this value.
    r.byIndex = static_cast<std::uint8_t>(n - 1);
    const int dataFormat = section.readInt(catalogKey(key::kAnalogDataFormat, n), kCatalogMissing);
    // The test uses the int as read, before it is narrowed for nDataFormat. Other formats leave
    // fMaxValue2 and szFormula2 as the clearing left them.
    if (hasSecondRange(dataFormat)) {
        // The upper end of the second range is the program's own setting, shared by every model.
        const std::string second =
            ReadAppIniString(key::kSourceType, catalogKey(key::kAnalogMaxValue, n, key::kSecondRangeSuffix));
        r.fMaxValue2 =
            static_cast<float>(second.empty() ? kCatalogMissing : plat::parseLeadingDouble(second));
        // Unlike the upper end above, the second formula comes from the model's own section.
        r.szFormula2.assign(section.readString(catalogKey(key::kAnalogFormula, n, key::kSecondRangeSuffix)));
    }
    r.szName.assign(section.readString(catalogKey(key::kAnalogName, n)));
    r.byFncKind =
        static_cast<std::uint8_t>(section.readInt(catalogKey(key::kAnalogFncKind, n), kCatalogMissing));
    r.byFncNo = static_cast<std::uint8_t>(section.readInt(catalogKey(key::kAnalogFncNo, n), kCatalogMissing));
    r.nDataFormat = static_cast<std::uint16_t>(dataFormat);
    r.fMaxValue = static_cast<float>(readNumber(section, catalogKey(key::kAnalogMaxValue, n)));
    r.fMinValue = static_cast<float>(readNumber(section, catalogKey(key::kAnalogMinValue, n)));
    r.nMaxCommData = section.readInt(catalogKey(key::kAnalogMaxCommData, n), kCatalogMissing);
    r.szFormula.assign(section.readString(catalogKey(key::kAnalogFormula, n)));
    // The source is signed for a stored 1 alone; a missing key or another number gives 0.
    r.nSign = section.readInt(catalogKey(key::kAnalogSign, n), kCatalogMissing) == 1 ? 1 : 0;
    r.nUnitNo =
        static_cast<std::uint16_t>(section.readInt(catalogKey(key::kAnalogUnitNo, n), kCatalogMissing));
    // Marks the record as present. Without it the look-ups would pass over the record, since a
    // cleared one also has byIndex 0 and could be mistaken for the first source.
    r.nValid = 1;
}

// The block number is already part of blockKey, and the entry number goes at the very end: entry 3
// of block 0 reads its bit position from "Digital_Block0_BitPosi3".
void loadDigitalEntry(const ModelIniSection& section, const std::string& blockKey, int n,
                      TraceDigitalSource& e) {
    namespace key = scopekey;
    const auto value = [&](std::string_view field) {
        return section.readInt(blockKey + std::string(field) + plat::formatInt(n), kCatalogMissing);
    };
    e.szName.assign(section.readString(blockKey + std::string(key::kDigitalName) + plat::formatInt(n)));
    e.byFncKind = static_cast<std::uint8_t>(value(key::kDigitalFncKind));
    e.byFncNo = static_cast<std::uint8_t>(value(key::kDigitalFncNo));
    e.byBitPos = static_cast<std::uint8_t>(value(key::kDigitalBitPos));
    // Keeps the low byte, so a missing format is stored as 255 here, not as 65535 like an analog
    // one.
    e.nDataFormat = static_cast<std::uint16_t>(value(key::kDigitalDataFormat) & 0xFF);
    e.byFileNo = static_cast<std::uint8_t>(value(key::kDigitalFileNo));
    e.nBlockNo = value(key::kDigitalBlockNo);
}

} // namespace

void CScopeCommon::LoadAnalogCatalog(TraceAnalogCatalog& catalog) {
    // Cleared a type at a time: the whole part is too large for the stack.
    std::fill(catalog.begin(), catalog.end(), AnalogSourceRecords{});
    // The counts are reset with the records, so a type that is skipped below reports 0 and not the
    // count of an earlier load.
    analogCounts_.fill(0);
    const int types = scopeTypeCount();
    for (int type = 0; type < types; ++type) {
        if (!isScopeTypeEnabled(type)) {
            continue;
        }
        const ModelIniSection section(scopekey::kSourceType, type);
        // A missing count gives no records; records beyond the catalogue's room are not loaded.
        const int count =
            std::clamp(section.readInt(scopekey::kAnalogCount, kCatalogMissing), 0, kAnalogSourcesPerType);
        const auto t = static_cast<std::size_t>(type);
        // This is the clamped count, so it matches the number of records loaded below even when
        // the settings name more.
        analogCounts_[t] = static_cast<std::int16_t>(count);
        for (int n = 1; n <= count; ++n) {
            loadAnalogRecord(section, n, catalog[t][static_cast<std::size_t>(n - 1)]);
        }
    }
    // Must follow the loop, as the names are chosen by the nUnitNo just loaded.
    LoadUnitNames(catalog, types);
}

void CScopeCommon::LoadUnitNames(TraceAnalogCatalog& catalog, int typeCount) {
    const auto bytes = plat::readFileBytes(plat::resolveNoCase(plat::programFolder(), filename::kUnitList));
    if (!bytes) {
        // The records stay loaded and usable without unit names, and unitCount_ keeps its earlier
        // value.
        messages_.show(kIdsTraceUnitListMissing);
        return;
    }
    const UnitList list = parseUnitList(*bytes);
    unitCount_ = list.count;
    // The caller's count is limited here because it indexes the catalogue directly; a negative one
    // gives no pass at all.
    const int types = std::clamp(typeCount, 0, kTraceInverterTypes);
    for (int type = 0; type < types; ++type) {
        for (TraceAnalogSource& r : catalog[static_cast<std::size_t>(type)]) {
            // Unit numbers start at 1, so unit 1 takes names[0]. Number 0, which a cleared record
            // holds, and numbers past the end of the list leave szUnitName untouched.
            if (r.nUnitNo >= 1 && r.nUnitNo <= list.names.size()) {
                r.szUnitName.assign(list.names[r.nUnitNo - 1u]);
            }
        }
    }
}

void CScopeCommon::LoadDigitalCatalog(TraceDigitalCatalog& catalog) {
    namespace key = scopekey;
    for (TraceDigitalPart& part : catalog) {
        part.nBlockCount = 0;
        std::fill(part.blocks.begin(), part.blocks.end(), TraceDigitalBlock{});
    }
    const int types = scopeTypeCount();
    for (int type = 0; type < types; ++type) {
        if (!isScopeTypeEnabled(type)) {
            continue;
        }
        const ModelIniSection section(key::kSourceType, type);
        TraceDigitalPart& part = catalog[static_cast<std::size_t>(type)];
        // The clamped count is stored before the loop because it is also the loop's limit; a
        // missing key gives 0 blocks.
        part.nBlockCount =
            std::clamp(section.readInt(key::kDigitalBlockCount, kCatalogMissing), 0, kDigitalBlocksPerType);
        for (int b = 0; b < part.nBlockCount; ++b) {
            TraceDigitalBlock& block = part.blocks[static_cast<std::size_t>(b)];
            // Blocks count from 0, so the first prefix is "Digital_Block0", and b is also the
            // block's slot in the array.
            const std::string blockKey = catalogKey(key::kDigitalBlockPrefix, b);
            block.szName.assign(section.readString(blockKey + std::string(key::kDigitalBlockName)));
            block.nCount =
                std::clamp(section.readInt(blockKey + std::string(key::kDigitalEntryCount), kCatalogMissing),
                           0, kDigitalEntriesPerBlock);
            for (int n = 1; n <= block.nCount; ++n) {
                loadDigitalEntry(section, blockKey, n, block.entries[static_cast<std::size_t>(n - 1)]);
            }
        }
    }
}

} // namespace drovane
