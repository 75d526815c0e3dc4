// TraceSourceCatalog: what can be traced on each inverter type, as its model settings file lists it. The
// analog part holds up to 50 sources per type (a drive quantity with its function code, range, transfer
// full scale, conversion formula and unit), the digital part up to 16 blocks of 30 bits per type. The
// trace view owns one; CScopeCommon loads it and looks things up in it.
#pragma once

#include "platform/fixedtext.h"
#include "trace/scope/tracetables.h"

#include <array>
#include <cstdint>

namespace drovane {

inline constexpr int kAnalogSourcesPerType = 50;
// Only the first 32 records are ever offered in a list.
inline constexpr int kAnalogListRecords = 32;
inline constexpr int kDigitalBlocksPerType = 16;
inline constexpr int kDigitalEntriesPerBlock = 30;
inline constexpr std::size_t kSourceNameSize = 128;
inline constexpr std::size_t kFormulaSize = 32;
inline constexpr std::size_t kUnitNameSize = 20;
inline constexpr std::size_t kBlockNameSize = 32;

struct TraceAnalogSource {
    std::uint8_t byIndex = 0;      // position of the record within its type, 0..49
    std::int32_t nMaxCommData = 0; // full scale in transfer units
    plat::FixedText<kFormulaSize> szFormula;
    std::uint16_t nSign = 0; // 1 for a signed source
    plat::FixedText<kSourceNameSize> szName;
    std::uint8_t byFncKind = 0;
    std::uint8_t byFncNo = 0;
    std::uint16_t nDataFormat = 0;            // the attribute its values convert with
    plat::FixedText<kFormulaSize> szFormula2; // data formats 22, 23 and 37 only
    plat::FixedText<kFormulaSize> szText3;    // never loaded
    std::uint16_t nWord3 = 0;                 // never loaded
    std::uint16_t nWord4 = 0;                 // never loaded
    plat::FixedText<kFormulaSize> szText4;    // never loaded
    std::uint16_t nUnitNo = 0;
    plat::FixedText<kUnitNameSize> szUnitName;
    float fMaxValue = 0;
    float fMaxValue2 = 0; // the upper end above scaling value 600 (data formats 22, 23, 37)
    float fMinValue = 0;
    std::uint16_t nValid = 0; // 1 for a loaded record; 1 or 3 count as present

    [[nodiscard]] bool isPresent() const noexcept { return nValid == 1 || nValid == 3; }
};

// The analog records of one inverter type, and of all of them.
using AnalogSourceRecords = std::array<TraceAnalogSource, kAnalogSourcesPerType>;
using TraceAnalogCatalog = std::array<AnalogSourceRecords, kTraceInverterTypes>;

struct TraceDigitalSource {
    plat::FixedText<kSourceNameSize> szName;
    std::uint8_t byFncKind = 0;
    std::uint8_t byFncNo = 0;
    std::uint8_t byFileNo = 0;
    std::uint8_t byBitPos = 0;
    std::uint16_t nDataFormat = 0; // the low byte of the key
    std::int32_t nBlockNo = 0;
};

struct TraceDigitalBlock {
    std::int32_t nCount = 0;
    plat::FixedText<kBlockNameSize> szName;
    std::array<TraceDigitalSource, kDigitalEntriesPerBlock> entries{};
};

// The digital blocks of one inverter type, and of all of them.
struct TraceDigitalPart {
    std::int32_t nBlockCount = 0;
    std::array<TraceDigitalBlock, kDigitalBlocksPerType> blocks{};
};
using TraceDigitalCatalog = std::array<TraceDigitalPart, kTraceInverterTypes>;

struct TraceSourceCatalog {
    TraceAnalogCatalog analog{};
    TraceDigitalCatalog digital{};
};

// The records of a type index as the views take them: an index outside 0..8 counts as 0.
[[nodiscard]] inline const AnalogSourceRecords& analogRecordsOf(const TraceAnalogCatalog& catalog, int type) {
    return catalog[static_cast<std::size_t>(type < 0 ? 0 : type < kTraceInverterTypes ? type : 0)];
}
[[nodiscard]] inline const TraceDigitalPart& digitalPartOf(const TraceDigitalCatalog& catalog, int type) {
    return catalog[static_cast<std::size_t>(type < 0 ? 0 : type < kTraceInverterTypes ? type : 0)];
}

} // namespace drovane
