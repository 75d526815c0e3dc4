// TraceSettings: everything the user chooses for a trace, one record of 1414 bytes. The record is the
// whole of the settings file WAVOMAT.SIT and the last part of every .WVF header, so its byte layout is a
// file format: little-endian numbers at fixed offsets, texts zero-padded. In memory it is a plain struct;
// encodeTraceSettings and decodeTraceSettings are the only way between the two.
#pragma once

#include "platform/fixedtext.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace drovane {

inline constexpr std::size_t kTraceSettingsSize = 1414;

// Byte offsets of the fields in the file.
namespace tracesettingsoffset {
inline constexpr std::size_t kAnalogCount = 0;
inline constexpr std::size_t kDigitalCount = 2;
inline constexpr std::size_t kChannelKind = 4;
inline constexpr std::size_t kSource = 20;
inline constexpr std::size_t kFileNo = 28;
inline constexpr std::size_t kTrigSource = 36;
inline constexpr std::size_t kTrigCond = 68;
inline constexpr std::size_t kTrigMode = 76;
inline constexpr std::size_t kTrigLevelPct = 84;
inline constexpr std::size_t kTrigEdge = 92;
inline constexpr std::size_t kPeriodCode = 108;
inline constexpr std::size_t kTrigPosition = 110;
inline constexpr std::size_t kSaveWindowOnly = 112;
inline constexpr std::size_t kTimeBaseCode = 114;
inline constexpr std::size_t kAmplitude = 116;
inline constexpr std::size_t kBias = 132;
inline constexpr std::size_t kReserved148 = 148;
inline constexpr std::size_t kTrigLevelInt = 150;
inline constexpr std::size_t kTrigLevelText = 152;
inline constexpr std::size_t kChannelName = 172;
inline constexpr std::size_t kZoom = 652;
inline constexpr std::size_t kNmax = 668;
inline constexpr std::size_t kTrigOption = 670;
inline constexpr std::size_t kReserved672 = 672;
inline constexpr std::size_t kStationLabel = 682;
inline constexpr std::size_t kTrigLevel = 1202;
inline constexpr std::size_t kTrigAux = 1218;
inline constexpr std::size_t kStationRow = 1226;
inline constexpr std::size_t kRowProbed = 1242;
inline constexpr std::size_t kTypeIndex = 1370;
inline constexpr std::size_t kMode = 1386;
inline constexpr std::size_t kFncKind = 1390;
inline constexpr std::size_t kFncNo = 1398;
inline constexpr std::size_t kBitPos = 1406;
} // namespace tracesettingsoffset

inline constexpr int kTraceChannels = 8;
inline constexpr int kTraceAnalogChannels = 4;
inline constexpr int kTraceConnectionRows = 32;
inline constexpr std::size_t kTraceChannelNameSize = 60;  // 59 bytes and the terminator
inline constexpr std::size_t kTraceStationLabelSize = 65; // 64 bytes and the terminator
inline constexpr std::size_t kTraceLevelTextSize = 20;

struct TraceSettings {
    std::int16_t nAnalogCount = 0;               // analog channels in use, 0..4
    std::int16_t nDigitalCount = 0;              // digital channels in use, 0..8; with analog at most 8
    std::array<std::int16_t, 8> nChannelKind{};  // 0 not in use, 1 analog, 2 digital; analog first
    std::array<std::uint8_t, 8> bySource{};      // analog: list position of the source; digital: bit
    std::array<std::uint8_t, 8> byFileNo{};      // digital: file number of the source
    std::array<std::int32_t, 8> bTrigSource{};   // 1 for the trigger source channel
    std::array<std::int16_t, 4> nTrigCond{};     // bits 0-1 of the analog condition byte of the block
    std::array<std::int16_t, 4> nTrigMode{};     // its high nibble
    std::array<std::int16_t, 4> nTrigLevelPct{}; // trigger level in percent of the source's full scale
    std::array<std::int16_t, 8> nTrigEdge{};     // analog 1 or 2, digital 1..4, 0 none
    std::int16_t nPeriodCode = 0;                // 0..7: 1, 2, 5, 10, 20, 50, 100, 200 ms
    std::int16_t nTrigPosition = 0;              // trigger position in samples (10 bits)
    std::int16_t nSaveWindowOnly = 0;            // 1: a .WVF stores the visible window only
    std::int16_t nTimeBaseCode = 0;              // visible time span (tracetables.h)
    std::array<std::int16_t, 8> nAmplitude{};    // amplitude step of each graph
    std::array<std::int16_t, 8> nBias{};         // vertical offset of each graph
    std::array<std::uint8_t, 2> reserved148{};   // kept as read
    std::int16_t nTrigLevelInt = 0;              // trigger level as an integer, for the printout
    plat::FixedText<kTraceLevelTextSize> szTrigLevel;
    std::array<plat::FixedText<kTraceChannelNameSize>, 8> szChannelName{};
    std::array<std::int16_t, 8> nZoom{};        // Y zoom of analog channels in thousandths
    std::int16_t nNmax = 0;                     // the scaling value a loaded trace is shown with
    std::int16_t nTrigOption = 0;               // the block's option bit: 1 on, 0 off
    std::array<std::uint8_t, 10> reserved672{}; // kept as read
    std::array<plat::FixedText<kTraceStationLabelSize>, 8> szStationLabel{};
    std::array<float, 4> fTrigLevel{}; // trigger level of analog channels, engineering units
    std::array<std::int16_t, 4> nTrigAux{};
    std::array<std::int16_t, 8> nStationRow{}; // connection row 1..32 of each channel's inverter
    std::array<std::int32_t, 32> bRowProbed{}; // per row: 1 once its inverter type was looked up
    std::array<std::int16_t, 8> nTypeIndex{};  // inverter-type index of each channel's catalogue
    std::int32_t nMode = 0;                    // 0 real-time, 1 triggered
    std::array<std::uint8_t, 8> byFncKind{};   // function kind of each channel's source
    std::array<std::uint8_t, 8> byFncNo{};     // function number of each channel's source
    std::array<std::uint8_t, 8> byBitPos{};    // bit position of a digital channel's source

    friend bool operator==(const TraceSettings&, const TraceSettings&) = default;
};

// Writes the record in its file form.
void encodeTraceSettings(const TraceSettings& settings, std::span<std::uint8_t, kTraceSettingsSize> out);

// What a decode found besides the record.
struct TraceSettingsDecode {
    TraceSettings settings;
    // A text field held no terminator within its bytes; it was cut to its capacity.
    bool textCut = false;
};

// Reads a record from the bytes of a file: missing bytes at the end read as zero, bytes beyond the
// record are not looked at. Texts that are not UTF-8 are read as GBK (files of earlier installations).
[[nodiscard]] TraceSettingsDecode decodeTraceSettings(std::span<const std::uint8_t> bytes);

} // namespace drovane
