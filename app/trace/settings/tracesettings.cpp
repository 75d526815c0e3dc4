/*
 * Converts the trace settings to and from a record of fixed size, field by field at named offsets,
 * so neither the struct's padding nor the machine's byte order reaches the bytes. The assertions
 * tie each offset to the size of the field before it. Encoding and decoding list the same fields
 * in the same order. A change to a field therefore has to be made in the offsets, the assertions
 * and both functions together.
 */
#include "trace/settings/tracesettings.h"

#include "platform/lebytes.h"
#include "trace/files/recordtext.h"

#include <algorithm>
#include <array>

namespace drovane {

namespace {

namespace off = tracesettingsoffset;
namespace le = plat::le;
using tracerecord::loadText;
using tracerecord::loadTexts;
using tracerecord::storeText;
using tracerecord::storeTexts;

// Each field ends where the next begins, and the last ends with the record.
constexpr std::size_t k16 = 2;
constexpr std::size_t k32 = 4;
// A wrong offset stops the build here instead of shifting data in stored records. Adding up from
// kAnalogCount, the two counts and the eight kinds take 2 + 2 + 16 = 20 bytes, so kSource lies 20
// bytes in; following the chain, kReserved148 lies 148 bytes in.
static_assert(off::kDigitalCount == off::kAnalogCount + k16);
static_assert(off::kChannelKind == off::kDigitalCount + k16);
static_assert(off::kSource == off::kChannelKind + 8 * k16);
static_assert(off::kFileNo == off::kSource + 8);
static_assert(off::kTrigSource == off::kFileNo + 8);
// The eight trigger source flags take four bytes each, 32 in all, not one byte each.
static_assert(off::kTrigCond == off::kTrigSource + 8 * k32);
// Condition, mode and percent level have four entries, whereas the edge below has eight, one for
// each channel.
static_assert(off::kTrigMode == off::kTrigCond + 4 * k16);
static_assert(off::kTrigLevelPct == off::kTrigMode + 4 * k16);
static_assert(off::kTrigEdge == off::kTrigLevelPct + 4 * k16);
static_assert(off::kPeriodCode == off::kTrigEdge + 8 * k16);
static_assert(off::kTrigPosition == off::kPeriodCode + k16);
static_assert(off::kSaveWindowOnly == off::kTrigPosition + k16);
static_assert(off::kTimeBaseCode == off::kSaveWindowOnly + k16);
static_assert(off::kAmplitude == off::kTimeBaseCode + k16);
static_assert(off::kBias == off::kAmplitude + 8 * k16);
static_assert(off::kReserved148 == off::kBias + 8 * k16);
static_assert(off::kTrigLevelInt == off::kReserved148 + 2);
static_assert(off::kTrigLevelText == off::kTrigLevelInt + k16);
// Text fields count with their full fixed size, however short the text in them is.
static_assert(off::kChannelName == off::kTrigLevelText + kTraceLevelTextSize);
static_assert(off::kZoom == off::kChannelName + 8 * kTraceChannelNameSize);
static_assert(off::kNmax == off::kZoom + 8 * k16);
static_assert(off::kTrigOption == off::kNmax + k16);
static_assert(off::kReserved672 == off::kTrigOption + k16);
static_assert(off::kStationLabel == off::kReserved672 + 10);
static_assert(off::kTrigLevel == off::kStationLabel + 8 * kTraceStationLabelSize);
static_assert(off::kTrigAux == off::kTrigLevel + 4 * k32);
static_assert(off::kStationRow == off::kTrigAux + 4 * k16);
static_assert(off::kRowProbed == off::kStationRow + 8 * k16);
// This array has 32 entries of four bytes, 128 bytes, unlike the arrays of eight around it.
static_assert(off::kTypeIndex == off::kRowProbed + 32 * k32);
static_assert(off::kMode == off::kTypeIndex + 8 * k16);
static_assert(off::kFncKind == off::kMode + k32);
static_assert(off::kFncNo == off::kFncKind + 8);
static_assert(off::kBitPos == off::kFncNo + 8);
// Closes the chain: the eight bytes of kBitPos must end exactly at the record size.
static_assert(kTraceSettingsSize == off::kBitPos + 8);

} // namespace

// The span's fixed extent makes the compiler insist on a buffer declared with the record's size.
// Values are written as held, without a range check.
void encodeTraceSettings(const TraceSettings& s, std::span<std::uint8_t, kTraceSettingsSize> out) {
    const std::span<std::uint8_t> b(out);
    le::store(b, off::kAnalogCount, s.nAnalogCount);
    le::store(b, off::kDigitalCount, s.nDigitalCount);
    le::store(b, off::kChannelKind, s.nChannelKind);
    le::store(b, off::kSource, s.bySource);
    le::store(b, off::kFileNo, s.byFileNo);
    le::store(b, off::kTrigSource, s.bTrigSource);
    le::store(b, off::kTrigCond, s.nTrigCond);
    le::store(b, off::kTrigMode, s.nTrigMode);
    le::store(b, off::kTrigLevelPct, s.nTrigLevelPct);
    le::store(b, off::kTrigEdge, s.nTrigEdge);
    le::store(b, off::kPeriodCode, s.nPeriodCode);
    le::store(b, off::kTrigPosition, s.nTrigPosition);
    le::store(b, off::kSaveWindowOnly, s.nSaveWindowOnly);
    le::store(b, off::kTimeBaseCode, s.nTimeBaseCode);
    le::store(b, off::kAmplitude, s.nAmplitude);
    le::store(b, off::kBias, s.nBias);
    // Reserved bytes are carried along, so a record that is decoded and encoded again keeps them.
    le::store(b, off::kReserved148, s.reserved148);
    le::store(b, off::kTrigLevelInt, s.nTrigLevelInt);
    storeText(b, off::kTrigLevelText, s.szTrigLevel);
    storeTexts(b, off::kChannelName, s.szChannelName);
    le::store(b, off::kZoom, s.nZoom);
    le::store(b, off::kNmax, s.nNmax);
    le::store(b, off::kTrigOption, s.nTrigOption);
    le::store(b, off::kReserved672, s.reserved672);
    storeTexts(b, off::kStationLabel, s.szStationLabel);
    le::store(b, off::kTrigLevel, s.fTrigLevel);
    le::store(b, off::kTrigAux, s.nTrigAux);
    le::store(b, off::kStationRow, s.nStationRow);
    le::store(b, off::kRowProbed, s.bRowProbed);
    le::store(b, off::kTypeIndex, s.nTypeIndex);
    le::store(b, off::kMode, s.nMode);
    le::store(b, off::kFncKind, s.byFncKind);
    le::store(b, off::kFncNo, s.byFncNo);
    le::store(b, off::kBitPos, s.byBitPos);
}

TraceSettingsDecode decodeTraceSettings(std::span<const std::uint8_t> bytes) {
    // A short file reads as if the rest of its record were zero.
    std::array<std::uint8_t, kTraceSettingsSize> record{};
    // Copies at most one record: an input of 100 bytes fills the first 100, and bytes beyond the
    // record size are ignored.
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
    const std::span<const std::uint8_t> b(record);

    TraceSettingsDecode result;
    TraceSettings& s = result.settings;
    // Numbers are taken as stored, without a range check; users limit them where needed, as
    // openTraceOptions does with the position and summarizeChannel with the edge.
    s.nAnalogCount = le::load<std::int16_t>(b, off::kAnalogCount);
    s.nDigitalCount = le::load<std::int16_t>(b, off::kDigitalCount);
    le::load(b, off::kChannelKind, s.nChannelKind);
    le::load(b, off::kSource, s.bySource);
    le::load(b, off::kFileNo, s.byFileNo);
    le::load(b, off::kTrigSource, s.bTrigSource);
    le::load(b, off::kTrigCond, s.nTrigCond);
    le::load(b, off::kTrigMode, s.nTrigMode);
    le::load(b, off::kTrigLevelPct, s.nTrigLevelPct);
    le::load(b, off::kTrigEdge, s.nTrigEdge);
    s.nPeriodCode = le::load<std::int16_t>(b, off::kPeriodCode);
    s.nTrigPosition = le::load<std::int16_t>(b, off::kTrigPosition);
    s.nSaveWindowOnly = le::load<std::int16_t>(b, off::kSaveWindowOnly);
    s.nTimeBaseCode = le::load<std::int16_t>(b, off::kTimeBaseCode);
    le::load(b, off::kAmplitude, s.nAmplitude);
    le::load(b, off::kBias, s.nBias);
    le::load(b, off::kReserved148, s.reserved148);
    s.nTrigLevelInt = le::load<std::int16_t>(b, off::kTrigLevelInt);
    // From here terminated collects the outcome of the text fields and stays true only while each
    // of them has been reported as terminated.
    bool terminated = loadText(b, off::kTrigLevelText, s.szTrigLevel);
    // The load stands left of && on purpose: with terminated first, one cut text would
    // short-circuit the expression and the channel names would never be loaded.
    terminated = loadTexts(b, off::kChannelName, s.szChannelName) && terminated;
    le::load(b, off::kZoom, s.nZoom);
    s.nNmax = le::load<std::int16_t>(b, off::kNmax);
    s.nTrigOption = le::load<std::int16_t>(b, off::kTrigOption);
    le::load(b, off::kReserved672, s.reserved672);
    // Same order as above, so the station labels are loaded even after a cut text.
    terminated = loadTexts(b, off::kStationLabel, s.szStationLabel) && terminated;
    le::load(b, off::kTrigLevel, s.fTrigLevel);
    le::load(b, off::kTrigAux, s.nTrigAux);
    le::load(b, off::kStationRow, s.nStationRow);
    le::load(b, off::kRowProbed, s.bRowProbed);
    le::load(b, off::kTypeIndex, s.nTypeIndex);
    s.nMode = le::load<std::int32_t>(b, off::kMode);
    le::load(b, off::kFncKind, s.byFncKind);
    le::load(b, off::kFncNo, s.byFncNo);
    le::load(b, off::kBitPos, s.byBitPos);
    // One unterminated text is enough to set the flag; the settings are returned filled all the
    // same, and the caller decides what to do with them.
    result.textCut = !terminated;
    return result;
}

} // namespace drovane
