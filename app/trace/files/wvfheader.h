// WvfHeader: the description of the capture on show, followed by a copy of its TraceSettings; 1570 bytes,
// the first part of every .WVF file. In memory a plain struct; encodeWvfHeader and decodeWvfHeader are
// the only way between it and its file form (little-endian numbers at fixed offsets).
#pragma once

#include "platform/fixedtext.h"
#include "trace/settings/tracesettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace drovane {

inline constexpr std::size_t kWvfHeaderSize = 1570;
inline constexpr std::size_t kWvfMachineTypeSize = 40;

namespace wvfheaderoffset {
inline constexpr std::size_t kFormat = 0;
inline constexpr std::size_t kKind = 2;
inline constexpr std::size_t kWord4 = 4;
inline constexpr std::size_t kTrigKnown = 6;
inline constexpr std::size_t kTrigIndex = 10;
inline constexpr std::size_t kTrigChannel = 14;
inline constexpr std::size_t kMachineType = 16;
inline constexpr std::size_t kXUnit = 56;
inline constexpr std::size_t kSamplePeriod = 58;
inline constexpr std::size_t kTimeSpan = 60;
inline constexpr std::size_t kTimeSpanTenth = 62;
inline constexpr std::size_t kWindowStart = 64;
inline constexpr std::size_t kSampleCount = 68;
inline constexpr std::size_t kGain = 72;
inline constexpr std::size_t kOffset = 88;
inline constexpr std::size_t kDecimals = 104;
inline constexpr std::size_t kTrigDataNum = 112;
inline constexpr std::size_t kReserved116 = 116;
inline constexpr std::size_t kSettings = 156;
} // namespace wvfheaderoffset

struct WvfHeader {
    std::int16_t format = 0;      // 1 for a capture
    std::int16_t kind = 0;        // 1
    std::int16_t word4 = 0;       // nothing sets it
    std::int32_t trigKnown = 0;   // 1 when the trigger point of a triggered capture is known
    std::uint32_t trigIndex = 0;  // sample index of the trigger point
    std::int16_t trigChannel = 0; // trigger channel the trace library reported, 0 none
    plat::FixedText<kWvfMachineTypeSize> machineType;
    std::int16_t xUnit = 0; // X unit index of the plot
    std::int16_t samplePeriodMs = 0;
    std::int16_t timeSpanMs = 0;      // low 16 bits
    std::int16_t timeSpanTenthMs = 0; // time span / 10, low 16 bits
    std::int32_t windowStartMs = 0;
    std::uint32_t sampleCount = 0;
    std::array<float, 4> gain{}; // analog channels 1..4
    std::array<float, 4> offset{};
    std::array<std::uint16_t, 4> decimals{}; // bits 0-14 decimals, bit 15 a signed source
    std::int32_t trigDataNum = 0;            // [Oscilloscope] Scope_Trig_DataNum
    std::array<std::uint8_t, 40> reserved116{};
    TraceSettings settings;

    friend bool operator==(const WvfHeader&, const WvfHeader&) = default;
};

void encodeWvfHeader(const WvfHeader& header, std::span<std::uint8_t, kWvfHeaderSize> out);

struct WvfHeaderDecode {
    WvfHeader header;
    bool textCut = false; // a text field, here or in the settings, had no terminator
};

// Reads a header from the first bytes of a file; missing bytes read as zero.
[[nodiscard]] WvfHeaderDecode decodeWvfHeader(std::span<const std::uint8_t> bytes);

} // namespace drovane
