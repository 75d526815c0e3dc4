/*
 * Reads and changes single bit fields of the trigger block, leaving the neighbouring bits of a
 * shared byte as they were. The small setters mask and merge one field each, and most of those
 * taking a channel or slot ignore an index out of range. On top of them, BuildDigitalTriggerBits
 * and ClearUnusedDigitalTriggerBits carry a whole record's digital channels into the block, and
 * CheckTriggerSources derives the trigger kind from the record's source marks. The block has no
 * state beyond its bytes, so where two calls touch the same field the later one decides.
 */
#include "trace/settings/tracetrigger.h"

#include "platform/lebytes.h"

#include <algorithm>

namespace drovane {

namespace triggerblock {

namespace {

constexpr std::size_t kKindByte = 0;
constexpr std::size_t kParameterByte = 1;
constexpr std::size_t kAnalogSourceByte = 10;
constexpr std::size_t kPositionWord = 26;
constexpr std::size_t kLevelWord = 28;

constexpr std::uint8_t kAnalogKind = 0x01;
constexpr std::uint8_t kDigitalKind = 0x02;
constexpr std::uint8_t kRisingEdge = 0x10;
constexpr std::uint8_t kOption = 0x20;
constexpr std::uint8_t kPeriodBits = 0x0F;
constexpr std::uint8_t kAnalogAlone = 0x20;
constexpr std::uint8_t kCreated = 0x80;
constexpr std::uint8_t kKeptConditionBits = 0x0C;
constexpr std::uint16_t kPositionBits = 0x3FF;

// The two pairs of condition bytes: a condition sets its channel's bits in one pair and clears the other.
constexpr std::size_t kEdgeHigh = 5;  // conditions 1 and 2
constexpr std::size_t kEdgeLow = 4;   // condition 1
constexpr std::size_t kLevelHigh = 3; // conditions 3 and 4
constexpr std::size_t kLevelLow = 2;  // condition 4

constexpr int kSlots = 8;
constexpr int kAnalogChannels = 4;

bool validSlot(int slot) noexcept {
    return slot >= 0 && slot < kSlots;
}
bool validAnalog(int channel) noexcept {
    return channel >= 0 && channel < kAnalogChannels;
}

void setBit(std::uint8_t& byte, std::uint8_t mask, bool on) noexcept {
    byte = static_cast<std::uint8_t>(on ? (byte | mask) : (byte & ~mask));
}

std::uint8_t channelBits(int channel) noexcept {
    return static_cast<std::uint8_t>((channel & 3) << 2);
}

} // namespace

// The mask 0xF1 drops the digital bit and the old channel index and keeps bits 4-7. Channel 2 with
// edge 1 turns 0x02 into 0x19; edge 2 gives 0x09. Any other edge leaves the edge bit as it was.
void setAnalogTrigger(TraceTriggerBlock& block, int channel, int edge) {
    std::uint8_t& b = block.bytes[kKindByte];
    b = static_cast<std::uint8_t>((b & 0xF1) | channelBits(channel) | kAnalogKind);
    if (edge == 1 || edge == 2) {
        setBit(b, kRisingEdge, edge == 1);
    }
}

// The mask 0xF2 drops the analog bit and the old channel index. Channel 5 is stored modulo 4 as
// index 1, so 0x19 becomes 0x16; the edge bit stays set.
void setDigitalTriggerChannel(TraceTriggerBlock& block, int channel) {
    std::uint8_t& b = block.bytes[kKindByte];
    b = static_cast<std::uint8_t>((b & 0xF2) | channelBits(channel) | kDigitalKind);
}

void selectDigitalTrigger(TraceTriggerBlock& block) {
    std::uint8_t& b = block.bytes[kKindByte];
    setBit(b, kAnalogKind, false);
    setBit(b, kDigitalKind, true);
}

bool triggerOption(const TraceTriggerBlock& block) {
    return (block.bytes[kKindByte] & kOption) != 0;
}

void setTriggerOption(TraceSettings& settings, TraceTriggerBlock& block, bool on) {
    setBit(block.bytes[kKindByte], kOption, on);
    settings.nTrigOption = on ? 1 : 0;
}

// Only the low nibble changes: code 3 turns 0x65 into 0x63. Codes above 15 lose their upper bits.
void setPeriodCode(TraceTriggerBlock& block, int code) {
    std::uint8_t& b = block.bytes[kParameterByte];
    b = static_cast<std::uint8_t>((b & ~kPeriodBits) | (code & kPeriodBits));
}

int periodCode(const TraceTriggerBlock& block) {
    return block.bytes[kParameterByte] & kPeriodBits;
}

void applyComposition(TraceTriggerBlock& block, int analogCount, int digitalCount) {
    if (digitalCount > 0) {
        // With no digital channels and fewer than four analog ones, neither branch runs and the
        // bit keeps its earlier value.
        setBit(block.bytes[kParameterByte], kAnalogAlone, false);
    } else if (analogCount == kAnalogChannels) {
        setBit(block.bytes[kParameterByte], kAnalogAlone, true);
    }
}

void clearCreatedFlag(TraceTriggerBlock& block) {
    setBit(block.bytes[kParameterByte], kCreated, false);
}

void setDigitalCondition(TraceTriggerBlock& block, int slot, int condition) {
    if (!validSlot(slot) || condition < 1 || condition > 4) {
        return;
    }
    const auto mask = static_cast<std::uint8_t>(1u << slot);
    auto& b = block.bytes;
    // All four bits are written every time, so no remnant of an earlier condition survives. For
    // slot 2 the mask is 0x04: condition 1 sets it in bytes 5 and 4, condition 2 in byte 5 only,
    // condition 3 in byte 3 only, and condition 4 in bytes 3 and 2. Condition 0 is refused above;
    // clearDigitalCondition removes a condition.
    const bool edge = condition <= 2;
    setBit(b[kEdgeHigh], mask, edge);
    setBit(b[kEdgeLow], mask, condition == 1);
    setBit(b[kLevelHigh], mask, !edge);
    setBit(b[kLevelLow], mask, condition == 4);
}

void clearDigitalCondition(TraceTriggerBlock& block, int slot) {
    if (!validSlot(slot)) {
        return;
    }
    const auto mask = static_cast<std::uint8_t>(1u << slot);
    for (const std::size_t at : {kLevelLow, kLevelHigh, kEdgeLow, kEdgeHigh}) {
        setBit(block.bytes[at], mask, false);
    }
}

void setAnalogCondition(TraceTriggerBlock& block, int channel, int mode, int condition) {
    if (!validAnalog(channel)) {
        return;
    }
    std::uint8_t& b = block.bytes[analogConditionByte(channel)];
    // Mode 5 with condition 0 turns 0x0E into 0x5C: bits 2-3 survive, the rest is replaced.
    b = static_cast<std::uint8_t>((b & kKeptConditionBits) | ((mode & 0x0F) << 4) | (condition & 0x03));
}

void clearAnalogCondition(TraceTriggerBlock& block, int channel) {
    if (validAnalog(channel)) {
        block.bytes[analogConditionByte(channel)] &= kKeptConditionBits;
    }
}

// An invalid channel also reads as 0, so callers cannot tell it from a stored mode 0.
int analogConditionMode(const TraceTriggerBlock& block, int channel) {
    return validAnalog(channel) ? block.bytes[analogConditionByte(channel)] >> 4 : 0;
}

int analogConditionCode(const TraceTriggerBlock& block, int channel) {
    return validAnalog(channel) ? block.bytes[analogConditionByte(channel)] & 0x03 : 0;
}

void setAnalogSource(TraceTriggerBlock& block, int channel, std::uint8_t fncKind, std::uint8_t fncNo) {
    if (!validAnalog(channel)) {
        return;
    }
    // Two bytes per channel, number before kind, the reverse of the parameter order. Channel 2
    // uses bytes 14 and 15.
    const std::size_t at = kAnalogSourceByte + 2 * static_cast<std::size_t>(channel);
    block.bytes[at] = fncNo;
    block.bytes[at + 1] = fncKind;
}

void setDigitalSource(TraceTriggerBlock& block, int slot, int fileNo, int bitPos) {
    if (validSlot(slot)) {
        // File 3, bit 5 is stored as 0x35. The byte has room for file numbers 0..15 only.
        block.bytes[digitalSlotByte(slot)] = static_cast<std::uint8_t>(fileNo * 16 + (bitPos & 15));
    }
}

void clearDigitalSource(TraceTriggerBlock& block, int slot) {
    if (validSlot(slot)) {
        block.bytes[digitalSlotByte(slot)] = 0;
    }
}

void setTriggerPosition(TraceTriggerBlock& block, int position) {
    const std::span<std::uint8_t> b(block.bytes);
    // The word is loaded first so that its upper six bits can be put back. A position must lie in
    // 0..1023: 1030 would be stored as 6.
    const auto word = plat::le::load<std::uint16_t>(b, kPositionWord);
    plat::le::store(b, kPositionWord,
                    static_cast<std::uint16_t>((word & ~kPositionBits) | (position & kPositionBits)));
}

int triggerPosition(const TraceTriggerBlock& block) {
    return plat::le::load<std::uint16_t>(std::span<const std::uint8_t>(block.bytes), kPositionWord) &
           kPositionBits;
}

void setTriggerLevelWord(TraceTriggerBlock& block, std::int16_t word) {
    plat::le::store(std::span<std::uint8_t>(block.bytes), kLevelWord, word);
}

std::int16_t triggerLevelWord(const TraceTriggerBlock& block) {
    return plat::le::load<std::int16_t>(std::span<const std::uint8_t>(block.bytes), kLevelWord);
}

// The product is formed in 64 bits because long may have only 32. A full scale of 1001 at -50
// percent gives -500, not -501. The result must fit -32768..32767, as the cast keeps only the low
// 16 bits.
std::int16_t triggerLevelInTransferUnits(long fullScale, int percent) {
    // Integer division truncates toward zero, as the drive expects for a negative level.
    return static_cast<std::int16_t>(static_cast<long long>(fullScale) * percent / 100);
}

void resetToDefaults(TraceTriggerBlock& block) {
    constexpr std::array<std::uint8_t, 30> kDefaults = {0, 0x65, 0,    0,    0,    0,    0,    0,
                                                        0, 0,    0x02, 0x0F, 0x09, 0x0F, 0x0B, 0x0F};
    // The array entries without an initialiser are zero, so bytes 16..29 are cleared too; bytes
    // 30..63 are not touched.
    std::copy(kDefaults.begin(), kDefaults.end(), block.bytes.begin());
}

SheetBackup backupForSheet(const TraceTriggerBlock& block) {
    SheetBackup backup;
    // The backup's own size sets the length copied, here and in restoreFromSheet, so bytes from 30
    // on are not rolled back.
    std::copy_n(block.bytes.begin(), backup.bytes.size(), backup.bytes.begin());
    return backup;
}

void restoreFromSheet(TraceTriggerBlock& block, const SheetBackup& backup) {
    std::copy(backup.bytes.begin(), backup.bytes.end(), block.bytes.begin());
}

} // namespace triggerblock

namespace {

// The counts of a record, held to what its eight channels can carry.
int countOf(std::int16_t count) noexcept {
    return std::clamp<int>(count, 0, kTraceChannels);
}

} // namespace

void BuildDigitalTriggerBits(const TraceSettings& s, TraceTriggerBlock& block) {
    const int analog = countOf(s.nAnalogCount);
    const int used = std::min(kTraceChannels, analog + countOf(s.nDigitalCount));
    for (int n = 0; n < used; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (s.nChannelKind[i] != 2) {
            continue;
        }
        // With two analog channels, record channels 2, 3 and 4 fill slots 0, 1 and 2. A channel of
        // kind 2 among the analog ones gets a negative slot, which the setters ignore.
        const int slot = n - analog;
        triggerblock::setDigitalSource(block, slot, s.byFileNo[i], s.bySource[i]);
        if (s.bTrigSource[i] == 0) {
            triggerblock::clearDigitalCondition(block, slot);
        } else {
            // An edge value outside 1..4 leaves the slot's present condition bits in place.
            triggerblock::setDigitalCondition(block, slot, s.nTrigEdge[i]);
        }
    }
}

void ClearUnusedDigitalTriggerBits(const TraceSettings& s, TraceTriggerBlock& block) {
    const int digital = s.nDigitalCount;
    // A count of 8 leaves no slot unused. With 3, slots 3..7 are cleared.
    if (digital < 0 || digital > 7) {
        return;
    }
    for (int slot = digital; slot < kTraceChannels; ++slot) {
        triggerblock::clearDigitalSource(block, slot);
        triggerblock::clearDigitalCondition(block, slot);
    }
}

// Analog channels are scanned first, so that a digital source found later can be reported as a
// conflict; byte 0 then already holds the analog kind. With no source at all the byte stays
// unchanged.
int CheckTriggerSources(const TraceSettings& s, TraceTriggerBlock& block) {
    const int analog = countOf(s.nAnalogCount);
    const int used = std::min(kTraceChannels, analog + countOf(s.nDigitalCount));
    std::uint8_t& kind = block.bytes[0];
    bool analogSource = false;
    for (int i = 0; i < analog; ++i) {
        if (s.bTrigSource[static_cast<std::size_t>(i)] != 0) {
            kind = static_cast<std::uint8_t>((kind & ~0x02) | 0x01);
            analogSource = true;
        }
    }
    for (int i = analog; i < used; ++i) {
        if (s.bTrigSource[static_cast<std::size_t>(i)] != 0) {
            if (analogSource) {
                return -2;
            }
            // Unlike the analog case, this also zeroes the channel index in bits 2-3, so an index
            // meant to stay there has to be written after this call.
            kind = static_cast<std::uint8_t>((kind & 0xF2) | 0x02);
            return 0;
        }
    }
    return analogSource ? 0 : -1;
}

} // namespace drovane
