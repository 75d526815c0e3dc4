/*
 * Reads and writes the scope's settings, which all lie in one ini section and go through
 * ReadAppIniInt and WriteAppIniInt. Nothing is kept between calls, so each reader fetches its keys
 * anew and passes the default that stands in for a missing one. Keys that exist per inverter type
 * or per graph are built from a prefix and a number: types count from 0, graphs from 1. The
 * trigger count and the buffer size are checked after reading and fall back to their defaults,
 * while colours and line styles are taken as found.
 */
#include "trace/scope/scopesettings.h"

#include "platform/text.h"
#include "settings/settings.h"
#include "trace/scope/scopecommon.h"
#include "trace/scope/scopekeys.h"
#include "trace/scope/scopetypes.h"

#include <algorithm>
#include <string>

namespace drovane {

namespace {

// Below every real value on purpose, as the readers take it differently: scopeTypeCount clamps it
// to 0, isScopeTypeEnabled sees a non-zero value, and defaultTraceTypeIndex sees one that is not
// above 0.
constexpr int kMissing = -1;
constexpr int kDefaultTrigEnable = 512;
constexpr int kDefaultTrigDataNum = 128;
constexpr int kMaxTrigDataNum = 1024;
constexpr int kDefaultMaxByteSize = 61440;
constexpr int kDefaultMaxFrequencyFormat = 1;
constexpr int kDefaultMaxFrequencyCode = 251;
constexpr int kDefaultMaxFrequencyNo = 3;

// Colours with red in the low byte.
constexpr std::array<std::int32_t, 8> kGraphColors = {0x00FF00, 0x00FFFF, 0xFFFF00, 0xFF00FF,
                                                      0x0000FF, 0xFFFFFF, 0xFF0000, 0x0080FF};
constexpr std::int32_t kGridColor = 0xFFFFFF;

std::string numbered(std::string_view prefix, int n) {
    return std::string(prefix) + plat::formatInt(n);
}

int readOscilloscope(std::string_view key, int def) {
    return ReadAppIniInt(scopekey::kOscilloscope, key, def);
}

// The three key names of one grid direction, kept together so that readGrid and writeGrid cannot
// drift apart.
struct GridKeys {
    std::string_view color;
    std::string_view kind;
    std::string_view thickness;
};
constexpr GridKeys kHorizontalKeys = {scopekey::kHoriGridColor, scopekey::kHoriGridKind,
                                      scopekey::kHoriGridThickness};
constexpr GridKeys kVerticalKeys = {scopekey::kVertGridColor, scopekey::kVertGridKind,
                                    scopekey::kVertGridThickness};

TraceLineStyle readGrid(const GridKeys& keys) {
    return {readOscilloscope(keys.color, kGridColor), readOscilloscope(keys.kind, 0),
            readOscilloscope(keys.thickness, 1)};
}

void writeGrid(const GridKeys& keys, const TraceLineStyle& style) {
    WriteAppIniInt(scopekey::kOscilloscope, keys.color, style.nColor);
    WriteAppIniInt(scopekey::kOscilloscope, keys.kind, style.nKind);
    WriteAppIniInt(scopekey::kOscilloscope, keys.thickness, style.nThickness);
}

} // namespace

int scopeTypeCount() {
    return std::clamp(readOscilloscope(scopekey::kScopeEnableNum, kMissing), 0, kTraceInverterTypes);
}

// Negative values count as enabled here but not in defaultTraceTypeIndex, so a type whose key is
// missing is loaded yet is not picked as the default.
bool isScopeTypeEnabled(int type) {
    return readOscilloscope(numbered(scopekey::kScopeEnablePrefix, type), kMissing) != 0;
}

int defaultTraceTypeIndex() {
    const int count = readOscilloscope(scopekey::kScopeEnableNum, kMissing);
    // Bounded above only: a missing or negative count leaves the loop unrun and the result 0. With
    // a count of 3 and no key above 0 the result is 3; with 9 or 12 it is 0.
    const int searched = std::min(count, kTraceInverterTypes);
    for (int type = 0; type < searched; ++type) {
        if (readOscilloscope(numbered(scopekey::kScopeEnablePrefix, type), kMissing) > 0) {
            return type;
        }
    }
    // With no type enabled the search ends at the count, which may lie beyond the catalogue.
    return count >= 1 && count < kTraceInverterTypes ? count : 0;
}

// Table entry g belongs to the keys numbered g + 1, so entry 0 reads graph 1. Missing keys give
// the graph its own colour from kGraphColors, kind 0 and thickness 1.
void CScopeCommon::LoadLineStyles(TraceLineStyles& table, int /*ignored*/) {
    for (int g = 0; g < kHorizontalGrid; ++g) {
        const int n = g + 1;
        table[static_cast<std::size_t>(g)] = {
            readOscilloscope(numbered(scopekey::kColorPrefix, n), kGraphColors[static_cast<std::size_t>(g)]),
            readOscilloscope(numbered(scopekey::kKindPrefix, n), 0),
            readOscilloscope(numbered(scopekey::kThicknessPrefix, n), 1)};
    }
    table[kHorizontalGrid] = readGrid(kHorizontalKeys);
    table[kVerticalGrid] = readGrid(kVerticalKeys);
}

// Writes the same 30 keys that LoadLineStyles reads, three for each of eight graphs and two grids;
// a change of numbering must be made in both.
void CScopeCommon::SaveLineStyles(const TraceLineStyles& table) {
    for (int g = 0; g < kHorizontalGrid; ++g) {
        const int n = g + 1;
        const TraceLineStyle& style = table[static_cast<std::size_t>(g)];
        WriteAppIniInt(scopekey::kOscilloscope, numbered(scopekey::kColorPrefix, n), style.nColor);
        WriteAppIniInt(scopekey::kOscilloscope, numbered(scopekey::kKindPrefix, n), style.nKind);
        WriteAppIniInt(scopekey::kOscilloscope, numbered(scopekey::kThicknessPrefix, n), style.nThickness);
    }
    writeGrid(kHorizontalKeys, table[kHorizontalGrid]);
    writeGrid(kVerticalKeys, table[kVerticalGrid]);
}

int CScopeCommon::ReadBackColor() {
    return readOscilloscope(scopekey::kBackColor, 0);
}

void CScopeCommon::SaveBackColor(int color) {
    WriteAppIniInt(scopekey::kOscilloscope, scopekey::kBackColor, color);
}

// A count outside 1..1024 is replaced by the default, not moved to the nearest limit: 1025 gives
// 128.
int CScopeCommon::ReadTrigDataNum() {
    const int count = readOscilloscope(scopekey::kTrigDataNum, kDefaultTrigDataNum);
    // The trigger position word holds 10 bits.
    return count >= 1 && count <= kMaxTrigDataNum ? count : kDefaultTrigDataNum;
}

// 61442 is not a multiple of 4 and gives 61440, which is 15360 samples. There is no upper limit
// here.
int CScopeCommon::ReadMaxByteSize() {
    const int bytes = readOscilloscope(scopekey::kMaxByteSize, kDefaultMaxByteSize);
    // A channel buffer holds whole 32-bit samples.
    return bytes > 0 && bytes % 4 == 0 ? bytes : kDefaultMaxByteSize;
}

// Sets only these three fields of the request. The number and the code must fit a byte, as the
// casts keep just the low bits.
void CScopeCommon::ReadMaxFrequencySettings(TraceRequest& request) {
    request.maxFrequencyFormat = static_cast<std::int16_t>(
        readOscilloscope(scopekey::kMaxFrequencyFormat, kDefaultMaxFrequencyFormat));
    request.maxFrequencyCode =
        static_cast<std::uint8_t>(readOscilloscope(scopekey::kMaxFrequencyCode, kDefaultMaxFrequencyCode));
    request.maxFrequencyNo =
        static_cast<std::uint8_t>(readOscilloscope(scopekey::kMaxFrequencyNo, kDefaultMaxFrequencyNo));
}

// The default is above 0, so a type without a key has its trigger enabled; 0 or a negative value
// turns it off.
bool CScopeCommon::IsTrigEnabled(int type) {
    return readOscilloscope(numbered(scopekey::kTrigEnablePrefix, type), kDefaultTrigEnable) > 0;
}

} // namespace drovane
