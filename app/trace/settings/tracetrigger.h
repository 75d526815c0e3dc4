// TraceTriggerBlock: the 64-byte trigger and trace-parameter block handed to the trace library. The
// functions here are the only code that writes its bits; the settings pages, the view and the capture
// call them, so that the record and the block cannot drift apart by a hand-written mask.
//
// Layout (byte offsets):
//   0       bit 0 analog trigger, bit 1 digital trigger, bits 2-3 trigger channel index modulo 4,
//           bit 4 rising analog edge (nTrigEdge 1), bit 5 the trigger option (1 on), bits 6-7 kept
//   1       low nibble the sampling-period code; bit 5 set for four analog channels alone, cleared with
//           digital channels; bit 7 cleared once the trace library created the block
//   2..5    bit k per digital channel k: its condition (digitalConditionBits)
//   6..9    condition byte of analog channel 1, 2, 3, 4 in byte 7, 6, 9, 8: high nibble the mode,
//           bits 0-1 the condition, bits 2-3 kept
//   10..17  analog channel k: byte 10 + 2k function number, 11 + 2k function kind
//   18..25  digital channel k in byte 19, 18, 21, 20, 23, 22, 25, 24: file number x 16 + bit position
//   26, 27  16-bit word, low 10 bits the trigger position, upper bits kept
//   28, 29  16-bit trigger level in transfer units
//   30..63  the trace library's
#pragma once

#include "trace/settings/tracesettings.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace drovane {

inline constexpr std::size_t kTriggerBlockSize = 64;

struct TraceTriggerBlock {
    std::array<std::uint8_t, kTriggerBlockSize> bytes{};

    friend bool operator==(const TraceTriggerBlock&, const TraceTriggerBlock&) = default;
};

namespace triggerblock {

// Byte of the condition of analog channel 0..3, and of the source of digital channel 0..7.
[[nodiscard]] constexpr std::size_t analogConditionByte(int channel) noexcept {
    constexpr std::array<std::size_t, 4> kBytes = {7, 6, 9, 8};
    return kBytes[static_cast<std::size_t>(channel)];
}
[[nodiscard]] constexpr std::size_t digitalSlotByte(int slot) noexcept {
    return 18 + static_cast<std::size_t>(slot ^ 1);
}

// Bytes 0..29 as the settings sheet found them, so that its Cancel can put them back.
struct SheetBackup {
    std::array<std::uint8_t, 30> bytes{};
};

// Byte 0.
void setAnalogTrigger(TraceTriggerBlock& block, int channel, int edge); // analog kind, channel, edge 1/2
void setDigitalTriggerChannel(TraceTriggerBlock& block, int channel);   // digital kind and channel
void selectDigitalTrigger(TraceTriggerBlock& block);                    // bit 0 cleared, bit 1 set
[[nodiscard]] bool triggerOption(const TraceTriggerBlock& block);
// The option bit and the record's copy of it, together.
void setTriggerOption(TraceSettings& settings, TraceTriggerBlock& block, bool on);

// Byte 1.
void setPeriodCode(TraceTriggerBlock& block, int code);
[[nodiscard]] int periodCode(const TraceTriggerBlock& block);
// Bit 5 for the composition applied by the settings sheet.
void applyComposition(TraceTriggerBlock& block, int analogCount, int digitalCount);
void clearCreatedFlag(TraceTriggerBlock& block);

// Bytes 2..5: condition 1..4 of digital channel 0..7; other conditions and slots change nothing.
void setDigitalCondition(TraceTriggerBlock& block, int slot, int condition);
void clearDigitalCondition(TraceTriggerBlock& block, int slot);

// Bytes 6..9.
void setAnalogCondition(TraceTriggerBlock& block, int channel, int mode, int condition);
// Only bits 2-3 stay.
void clearAnalogCondition(TraceTriggerBlock& block, int channel);
[[nodiscard]] int analogConditionMode(const TraceTriggerBlock& block, int channel);
[[nodiscard]] int analogConditionCode(const TraceTriggerBlock& block, int channel);

// Bytes 10..25.
void setAnalogSource(TraceTriggerBlock& block, int channel, std::uint8_t fncKind, std::uint8_t fncNo);
void setDigitalSource(TraceTriggerBlock& block, int slot, int fileNo, int bitPos);
void clearDigitalSource(TraceTriggerBlock& block, int slot);

// Words 26 and 28.
void setTriggerPosition(TraceTriggerBlock& block, int position);
[[nodiscard]] int triggerPosition(const TraceTriggerBlock& block);
void setTriggerLevelWord(TraceTriggerBlock& block, std::int16_t word);
[[nodiscard]] std::int16_t triggerLevelWord(const TraceTriggerBlock& block);
// Full scale x percent / 100, truncated toward zero, as the 16-bit word of the block.
[[nodiscard]] std::int16_t triggerLevelInTransferUnits(long fullScale, int percent);

// Bytes 0..29 of a block the program creates: all 0 but byte 1 = 0x65 and analog channels 1..3 on
// function numbers 2, 9 and 11 of function kind 15 (the default record's sources).
void resetToDefaults(TraceTriggerBlock& block);

[[nodiscard]] SheetBackup backupForSheet(const TraceTriggerBlock& block);
void restoreFromSheet(TraceTriggerBlock& block, const SheetBackup& backup);

} // namespace triggerblock

// Rebuilds the digital source bytes and condition bits of every digital channel of settings.
void BuildDigitalTriggerBits(const TraceSettings& settings, TraceTriggerBlock& block);
// Clears the digital slots and condition bits beyond nDigitalCount (0..8; another count changes nothing).
void ClearUnusedDigitalTriggerBits(const TraceSettings& settings, TraceTriggerBlock& block);
// Sets the trigger kind bits of byte 0 from the trigger sources of settings. 0 done; -1 no trigger
// source; -2 analog and digital trigger sources together.
[[nodiscard]] int CheckTriggerSources(const TraceSettings& settings, TraceTriggerBlock& block);

} // namespace drovane
