/*
 * Converts the trace header between its struct and a fixed-size little-endian byte record.
 * Encoding and decoding walk the same offset table in the same order, and both hand the tail of
 * the record to the trace settings' own codec. A field added or resized has to change in the
 * offsets, in both functions and in the checks below.
 */
#include "trace/wvfheader.h"

#include "platform/lebytes.h"
#include "trace/recordtext.h"

#include <algorithm>

namespace drovane {

namespace {

namespace off = wvfheaderoffset;
namespace le = plat::le;

// These checks chain the offsets: each field starts where the one before it ends, so a gap or
// overlap stops the build. For example, gain and offset take 4 * 4 bytes each and decimals 4 * 2,
// which puts kTrigDataNum 40 bytes after kGain. They compare constants only and do not see the
// types of the struct's members.
static_assert(off::kKind == off::kFormat + 2);
static_assert(off::kWord4 == off::kKind + 2);
static_assert(off::kTrigKnown == off::kWord4 + 2);
static_assert(off::kTrigIndex == off::kTrigKnown + 4);
static_assert(off::kTrigChannel == off::kTrigIndex + 4);
static_assert(off::kMachineType == off::kTrigChannel + 2);
static_assert(off::kXUnit == off::kMachineType + kWvfMachineTypeSize);
static_assert(off::kSamplePeriod == off::kXUnit + 2);
static_assert(off::kTimeSpan == off::kSamplePeriod + 2);
static_assert(off::kTimeSpanTenth == off::kTimeSpan + 2);
static_assert(off::kWindowStart == off::kTimeSpanTenth + 2);
static_assert(off::kSampleCount == off::kWindowStart + 4);
static_assert(off::kGain == off::kSampleCount + 4);
static_assert(off::kOffset == off::kGain + 4 * 4);
static_assert(off::kDecimals == off::kOffset + 4 * 4);
static_assert(off::kTrigDataNum == off::kDecimals + 4 * 2);
static_assert(off::kReserved116 == off::kTrigDataNum + 4);
static_assert(off::kSettings == off::kReserved116 + 40);
static_assert(kWvfHeaderSize == off::kSettings + kTraceSettingsSize);

} // namespace

// The fixed extent of out carries the size requirement in the type, so no length is checked at run
// time.
void encodeWvfHeader(const WvfHeader& h, std::span<std::uint8_t, kWvfHeaderSize> out) {
    const std::span<std::uint8_t> b(out);
    le::store(b, off::kFormat, h.format);
    le::store(b, off::kKind, h.kind);
    le::store(b, off::kWord4, h.word4);
    le::store(b, off::kTrigKnown, h.trigKnown);
    le::store(b, off::kTrigIndex, h.trigIndex);
    le::store(b, off::kTrigChannel, h.trigChannel);
    tracerecord::storeText(b, off::kMachineType, h.machineType);
    le::store(b, off::kXUnit, h.xUnit);
    le::store(b, off::kSamplePeriod, h.samplePeriodMs);
    le::store(b, off::kTimeSpan, h.timeSpanMs);
    le::store(b, off::kTimeSpanTenth, h.timeSpanTenthMs);
    le::store(b, off::kWindowStart, h.windowStartMs);
    le::store(b, off::kSampleCount, h.sampleCount);
    le::store(b, off::kGain, h.gain);
    le::store(b, off::kOffset, h.offset);
    le::store(b, off::kDecimals, h.decimals);
    le::store(b, off::kTrigDataNum, h.trigDataNum);
    le::store(b, off::kReserved116, h.reserved116);
    // The settings encoder gets exactly its own part of the record, which the last check above
    // proves to reach the record's end.
    encodeTraceSettings(h.settings, out.subspan<off::kSettings, kTraceSettingsSize>());
}

WvfHeaderDecode decodeWvfHeader(std::span<const std::uint8_t> bytes) {
    // Copying into a zeroed full-size record lets the loads below run without length checks. Bytes
    // missing from a short input read as zero: one that ends right after trigKnown gives trigIndex
    // 0. Bytes beyond the record size are ignored, and an empty input is accepted.
    std::array<std::uint8_t, kWvfHeaderSize> record{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
    const std::span<const std::uint8_t> b(record);

    WvfHeaderDecode result;
    WvfHeader& h = result.header;
    // Each scalar load names its width and sign, so they must agree with the offsets; reading
    // trigIndex as 16 bits would lose its upper half.
    h.format = le::load<std::int16_t>(b, off::kFormat);
    h.kind = le::load<std::int16_t>(b, off::kKind);
    h.word4 = le::load<std::int16_t>(b, off::kWord4);
    h.trigKnown = le::load<std::int32_t>(b, off::kTrigKnown);
    h.trigIndex = le::load<std::uint32_t>(b, off::kTrigIndex);
    h.trigChannel = le::load<std::int16_t>(b, off::kTrigChannel);
    const bool terminated = tracerecord::loadText(b, off::kMachineType, h.machineType);
    h.xUnit = le::load<std::int16_t>(b, off::kXUnit);
    h.samplePeriodMs = le::load<std::int16_t>(b, off::kSamplePeriod);
    h.timeSpanMs = le::load<std::int16_t>(b, off::kTimeSpan);
    h.timeSpanTenthMs = le::load<std::int16_t>(b, off::kTimeSpanTenth);
    h.windowStartMs = le::load<std::int32_t>(b, off::kWindowStart);
    h.sampleCount = le::load<std::uint32_t>(b, off::kSampleCount);
    le::load(b, off::kGain, h.gain);
    le::load(b, off::kOffset, h.offset);
    le::load(b, off::kDecimals, h.decimals);
    h.trigDataNum = le::load<std::int32_t>(b, off::kTrigDataNum);
    le::load(b, off::kReserved116, h.reserved116);
    auto settings = decodeTraceSettings(b.subspan(off::kSettings));
    h.settings = settings.settings;
    // One flag covers both sources: a machine type without its terminator, or a text the settings
    // decoder reports as cut. The header is filled in either way.
    result.textCut = !terminated || settings.textCut;
    return result;
}

} // namespace drovane
