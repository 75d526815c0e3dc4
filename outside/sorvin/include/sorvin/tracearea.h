/*
 * The records the trace library fills with samples, and the print information it keeps. The program
 * owns the records; the library owns the buffers they point to. A buffer belongs to the record it was
 * allocated into: a program may capture into a second set of records while it shows the first.
 *
 * Counts are 32-bit and aligned; the library stores them with release order after the samples below
 * them, so a reader on another thread that loads a count with acquire order may read every sample below
 * it. The library never rewrites a sample below a published count (the only exception is the rebuild of
 * a full real-time area, which runs on the caller's thread inside getTrgStatus).
 */
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kTraceAreaChannels = 4;
inline constexpr int kTraceBitChannels = 8;

// Area A: four channels of int32 samples. In a real-time trace with digital channels, channel 4 carries
// the digital word (bit k the level of digital channel k, bit 8 + k both levels within the interval).
struct TraceArea {
    char name[10] = {};                    // "R1" real-time and loaded traces, "S1" triggered captures
    alignas(4) std::uint32_t capacity = 0; // samples per channel buffer (channel bytes / 4)
    std::uint32_t count = 0;               // samples present (stored with release)
    std::uint32_t first = 0;               // index of the first sample
    std::uint32_t last = 0;                // index of the last sample
    std::int32_t kind = 0;                 // 2 after a load
    std::array<std::int32_t*, kTraceAreaChannels> channels{};
};

// Areas B and C: one byte per sample and bit (B bits 0..7 of the digital word, C bits 8..15).
struct TraceBitArea {
    char name[10] = {};
    alignas(4) std::uint32_t count = 0;
    std::uint32_t capacity = 0;
    std::array<std::uint8_t*, kTraceBitChannels> bits{};
};

// The real-time record: what the fill thread reports of the run; read it once setTraceStopFlg returned.
struct TraceRealTimeRecord {
    std::uint32_t samples = 0; // samples published so far, over all rebuilds
    std::uint32_t lost = 0;    // of them, rows a drive could not deliver (once a row with the status buffer)
    std::uint32_t reads = 0;   // ring reads made
};
static_assert(sizeof(TraceRealTimeRecord) == 12);

// Per-sample status bits of the status buffer (getBankBuff).
inline constexpr std::uint16_t kTraceSampleUndelivered = 0x0001;

// The print information of a trace, 1690 bytes; texts are zero-terminated within their fields.
#pragma pack(push, 1)
struct WaveInfo {
    char fileName[256];           // 0
    char timeStamp[64];           // 256
    char span[30];                // 320 the visible time span ("100[ms]")
    char period[24];              // 350 the sample period
    std::int16_t levelFlags[8];   // 374 1 for a channel that is a trigger source
    char levelTexts[8][80];       // 390 its level and unit ("50.0 Hz")
    std::int16_t percentFlags[4]; // 1030 the same for channels 1..4
    char reserved[8];             // 1038
    char percentTexts[4][80];     // 1046 its level in percent ("25%")
    char machineType[320];        // 1366
    std::int32_t anyTrigger;      // 1686 1 when any channel is a trigger source
};
#pragma pack(pop)
static_assert(sizeof(WaveInfo) == 1690);
