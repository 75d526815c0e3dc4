/*
 * Translates the 1570-byte header of a .WVF file to and from WvfHeader, one field at a time at
 * fixed offsets. Both directions name the fields in the same order, so a field added to one has to
 * be added to the other, along with its offset. The settings at the end are left to the trace
 * settings' own encoder and decoder. Decoding works on a zero-filled copy and reports cut texts in
 * a flag instead of failing.
 */
#include "trace/files/wvfheader.h"

#include "platform/lebytes.h"
#include "trace/files/recordtext.h"

#include <algorithm>

namespace drovane {

namespace {

namespace hdr = wvfheaderoffset;
namespace le = plat::le;

// The chain of checks ties each offset after kFormat to the end of the field before it, so the
// record has no gaps or overlaps: kGain is 72, four floats take 16 bytes, and kOffset must be 88.
// The struct cannot simply be copied in one piece, because kTrigKnown puts a 4-byte number at 6,
// where a compiler would normally pad.
static_assert(hdr::kKind == hdr::kFormat + 2);
static_assert(hdr::kWord4 == hdr::kKind + 2);
static_assert(hdr::kTrigKnown == hdr::kWord4 + 2);
static_assert(hdr::kTrigIndex == hdr::kTrigKnown + 4);
static_assert(hdr::kTrigChannel == hdr::kTrigIndex + 4);
static_assert(hdr::kMachineType == hdr::kTrigChannel + 2);
static_assert(hdr::kXUnit == hdr::kMachineType + kWvfMachineTypeSize);
static_assert(hdr::kSamplePeriod == hdr::kXUnit + 2);
static_assert(hdr::kTimeSpan == hdr::kSamplePeriod + 2);
static_assert(hdr::kTimeSpanTenth == hdr::kTimeSpan + 2);
static_assert(hdr::kWindowStart == hdr::kTimeSpanTenth + 2);
static_assert(hdr::kSampleCount == hdr::kWindowStart + 4);
static_assert(hdr::kGain == hdr::kSampleCount + 4);
static_assert(hdr::kOffset == hdr::kGain + 4 * 4);
static_assert(hdr::kDecimals == hdr::kOffset + 4 * 4);
static_assert(hdr::kTrigDataNum == hdr::kDecimals + 4 * 2);
static_assert(hdr::kReserved116 == hdr::kTrigDataNum + 4);
static_assert(hdr::kSettings == hdr::kReserved116 + 40);
static_assert(kWvfHeaderSize == hdr::kSettings + kTraceSettingsSize);

} // namespace

// The width written comes from the field's own type, while decodeWvfHeader spells the type out for
// single numbers. Changing a type in WvfHeader therefore needs the matching load and offsets
// changed too.
void encodeWvfHeader(const WvfHeader& h, std::span<std::uint8_t, kWvfHeaderSize> out) {
    const std::span<std::uint8_t> b(out);
    le::store(b, hdr::kFormat, h.format);
    le::store(b, hdr::kKind, h.kind);
    le::store(b, hdr::kWord4, h.word4);
    le::store(b, hdr::kTrigKnown, h.trigKnown);
    le::store(b, hdr::kTrigIndex, h.trigIndex);
    le::store(b, hdr::kTrigChannel, h.trigChannel);
    tracerecord::storeText(b, hdr::kMachineType, h.machineType);
    le::store(b, hdr::kXUnit, h.xUnit);
    le::store(b, hdr::kSamplePeriod, h.samplePeriodMs);
    le::store(b, hdr::kTimeSpan, h.timeSpanMs);
    le::store(b, hdr::kTimeSpanTenth, h.timeSpanTenthMs);
    le::store(b, hdr::kWindowStart, h.windowStartMs);
    le::store(b, hdr::kSampleCount, h.sampleCount);
    le::store(b, hdr::kGain, h.gain);
    le::store(b, hdr::kOffset, h.offset);
    le::store(b, hdr::kDecimals, h.decimals);
    le::store(b, hdr::kTrigDataNum, h.trigDataNum);
    le::store(b, hdr::kReserved116, h.reserved116);
    encodeTraceSettings(h.settings, out.subspan<hdr::kSettings, kTraceSettingsSize>());
}

WvfHeaderDecode decodeWvfHeader(std::span<const std::uint8_t> bytes) {
    // Copying into a full-size zeroed record lets the loads below use fixed offsets whatever the
    // input length. With 100 bytes, offset[0] to offset[2] (bytes 88 to 99) are read and
    // everything from offset[3] on is zero; bytes past 1570 are ignored.
    std::array<std::uint8_t, kWvfHeaderSize> record{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
    const std::span<const std::uint8_t> b(record);

    WvfHeaderDecode result;
    WvfHeader& h = result.header;
    h.format = le::load<std::int16_t>(b, hdr::kFormat);
    h.kind = le::load<std::int16_t>(b, hdr::kKind);
    h.word4 = le::load<std::int16_t>(b, hdr::kWord4);
    h.trigKnown = le::load<std::int32_t>(b, hdr::kTrigKnown);
    h.trigIndex = le::load<std::uint32_t>(b, hdr::kTrigIndex);
    h.trigChannel = le::load<std::int16_t>(b, hdr::kTrigChannel);
    const bool terminated = tracerecord::loadText(b, hdr::kMachineType, h.machineType);
    h.xUnit = le::load<std::int16_t>(b, hdr::kXUnit);
    h.samplePeriodMs = le::load<std::int16_t>(b, hdr::kSamplePeriod);
    h.timeSpanMs = le::load<std::int16_t>(b, hdr::kTimeSpan);
    h.timeSpanTenthMs = le::load<std::int16_t>(b, hdr::kTimeSpanTenth);
    h.windowStartMs = le::load<std::int32_t>(b, hdr::kWindowStart);
    h.sampleCount = le::load<std::uint32_t>(b, hdr::kSampleCount);
    le::load(b, hdr::kGain, h.gain);
    le::load(b, hdr::kOffset, h.offset);
    le::load(b, hdr::kDecimals, h.decimals);
    h.trigDataNum = le::load<std::int32_t>(b, hdr::kTrigDataNum);
    le::load(b, hdr::kReserved116, h.reserved116);
    auto settings = decodeTraceSettings(b.subspan(hdr::kSettings));
    h.settings = settings.settings;
    result.textCut = !terminated || settings.textCut;
    return result;
}

} // namespace drovane
