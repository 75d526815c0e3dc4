// The rules of the trigger block: which bits each setting writes and which it leaves.
#include "trace/settings/tracetrigger.h"

#include <gtest/gtest.h>

namespace {

using namespace drovane;

// Checks the functions that pack trigger settings into the bytes of a TraceTriggerBlock. A block
// is seeded with known bits, the functions under test are called, and both the bits they own and
// the neighbours they must leave are compared. Byte 0 carries the trigger kind, analog channel,
// edge and option; bytes 2 to 5 hold one condition bit per digital slot, and bytes 18 to 25 one
// source byte per slot. A slot is the channel index less the number of analog channels.
TraceTriggerBlock filled(std::uint8_t value) {
    TraceTriggerBlock block;
    block.bytes.fill(value);
    return block;
}

TEST(TriggerBlock, DigitalConditionsSetOnePairAndClearTheOther) {
    struct Case {
        int condition;
        bool b5, b4, b3, b2;
    };
    // Byte 5 marks conditions 1 and 2, byte 3 marks 3 and 4; byte 4 or byte 2 then tells the two
    // of a pair apart.
    const Case cases[] = {
        {1, true, true, false, false},
        {2, true, false, false, false},
        {3, false, false, true, false},
        {4, false, false, true, true},
    };
    for (const auto& c : cases) {
        // Starting from all zeros and from all ones proves both directions: a function that only
        // set bits, or only cleared them, would pass one start and fail the other.
        for (const std::uint8_t start : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
            // Digital channel 5 behind 3 analog channels is digital slot 1.
            TraceSettings s;
            s.nAnalogCount = 3;
            s.nDigitalCount = 2;
            s.nChannelKind = {1, 1, 1, 2, 2, 0, 0, 0};
            s.bTrigSource[4] = 1;
            s.nTrigEdge[4] = static_cast<std::int16_t>(c.condition);
            s.byFileNo[4] = 2;
            s.bySource[4] = 0x13; // only the low nibble reaches the slot
            TraceTriggerBlock block = filled(start);
            BuildDigitalTriggerBits(s, block);
            const auto bit = [&](std::size_t byte) { return (block.bytes[byte] & 0x02) != 0; };
            EXPECT_EQ(bit(5), c.b5) << c.condition;
            EXPECT_EQ(bit(4), c.b4) << c.condition;
            EXPECT_EQ(bit(3), c.b3) << c.condition;
            EXPECT_EQ(bit(2), c.b2) << c.condition;
            // File number 2 is the high nibble and 0x13 & 0x0F = 3 the low one.
            EXPECT_EQ(block.bytes[18], 0x23) << "slot 1 is byte 18";
            // Slots 2..7 are no channels of this record: their bits stay; slot 0 has no trigger.
            EXPECT_EQ(block.bytes[5] & 0xFC, start & 0xFC);
            EXPECT_EQ(block.bytes[5] & 0x01, 0);
        }
    }
}

TEST(TriggerBlock, ADigitalChannelWithoutTriggerLosesItsBitsAndAnUnknownConditionKeepsThem) {
    TraceSettings s;
    s.nAnalogCount = 0;
    s.nDigitalCount = 2;
    s.nChannelKind = {2, 2, 0, 0, 0, 0, 0, 0};
    // Channel 0 has an edge but no trigger, so its bit goes. Channel 1 triggers with condition 9,
    // which matches no known pattern, so its bit stays. From 0xFF that leaves 0xFE in each of the
    // four bytes.
    s.bTrigSource = {0, 1, 0, 0, 0, 0, 0, 0};
    s.nTrigEdge = {1, 9, 0, 0, 0, 0, 0, 0};
    TraceTriggerBlock block = filled(0xFF);
    BuildDigitalTriggerBits(s, block);
    for (std::size_t byte = 2; byte <= 5; ++byte) {
        EXPECT_EQ(block.bytes[byte], 0xFE) << byte;
    }
}

TEST(TriggerBlock, TwoDigitalChannelsClearTheSlotsAndBitsOfTheOthers) {
    TraceSettings s;
    s.nAnalogCount = 2;
    s.nDigitalCount = 2;
    s.nChannelKind = {1, 1, 2, 2, 0, 0, 0, 0};
    s.byFileNo = {0, 0, 1, 3, 0, 0, 0, 0};
    s.bySource = {0, 0, 4, 5, 0, 0, 0, 0};
    TraceTriggerBlock block = filled(0xFF);
    BuildDigitalTriggerBits(s, block);
    // The build step writes only slots that belong to a digital channel; this second step clears
    // those past nDigitalCount.
    ClearUnusedDigitalTriggerBits(s, block);
    EXPECT_EQ(block.bytes[19], 0x14); // slot 0
    EXPECT_EQ(block.bytes[18], 0x35); // slot 1
    // Slot bytes lie in swapped pairs: slots 0 and 1 are bytes 19 and 18, slots 2 and 3 are 21 and
    // 20, and so on to 25 and 24.
    for (const std::size_t slotByte : {21, 20, 23, 22, 25, 24}) {
        EXPECT_EQ(block.bytes[slotByte], 0) << slotByte;
    }
    for (std::size_t byte = 2; byte <= 5; ++byte) {
        EXPECT_EQ(block.bytes[byte], 0x00) << byte << ": bits 2..7 cleared, 0 and 1 cleared by no trigger";
    }
    // The bytes on either side of the slot range 18 to 25 must not be touched.
    EXPECT_EQ(block.bytes[17], 0xFF);
    EXPECT_EQ(block.bytes[26], 0xFF);

    // Eight digital channels leave nothing unused.
    s.nDigitalCount = 8;
    TraceTriggerBlock full = filled(0xFF);
    ClearUnusedDigitalTriggerBits(s, full);
    EXPECT_EQ(full, filled(0xFF));
}

TEST(TriggerBlock, AnalogTriggerOnChannelTwoWithTheFallingEdge) {
    TraceTriggerBlock block;
    block.bytes[0] = 0xDE; // bits 6-7 set, the rising edge set, a digital trigger on channel 3
    for (int c = 0; c < 4; ++c) {
        // Channel c starts with mode 0xA, its index in bits 2-3 and condition 3, so channel 1 goes
        // from 0xA7 to 0x54. Channels 0 to 3 live in bytes 7, 6, 9 and 8, swapped in pairs like
        // the digital slots.
        block.bytes[triggerblock::analogConditionByte(c)] = static_cast<std::uint8_t>(0xA3 | (c << 2));
    }
    // The channel counts from zero and edge 2 is falling. Kind 1 and channel 1 replace the digital
    // kind 2 and channel 3 held in 0xDE.
    triggerblock::setAnalogTrigger(block, 1, 2);
    for (int c = 0; c < 4; ++c) {
        triggerblock::setAnalogCondition(block, c, 5, 0);
    }
    EXPECT_EQ(block.bytes[0] & 0x0F, 0x05);
    EXPECT_EQ(block.bytes[0] & 0x10, 0);
    EXPECT_EQ(block.bytes[0] & 0xC0, 0xC0);
    // Mode 5, condition 0, and each channel's own bits 2-3 kept: channel c had c there.
    EXPECT_EQ(block.bytes[7], 0x50);
    EXPECT_EQ(block.bytes[6], 0x54);
    EXPECT_EQ(block.bytes[9], 0x58);
    EXPECT_EQ(block.bytes[8], 0x5C);
    EXPECT_EQ(triggerblock::analogConditionMode(block, 1), 5);

    triggerblock::setAnalogTrigger(block, 1, 1);
    EXPECT_EQ(block.bytes[0] & 0x10, 0x10);
}

TEST(TriggerBlock, WordsKeepWhatIsNotTheirs) {
    TraceTriggerBlock block;
    block.bytes[26] = 0xFF;
    block.bytes[27] = 0xFC; // upper bits 0xFC00 and a position of 0x3FF
    triggerblock::setTriggerPosition(block, 400);
    // 400 is 0x190: byte 26 becomes 0x90 and the low two bits of byte 27 become 1, with its upper
    // six bits kept.
    EXPECT_EQ(block.bytes[26] | (block.bytes[27] << 8), 0xFC00 | 400);
    EXPECT_EQ(triggerblock::triggerPosition(block), 400);
    // 1029 & 0x3FF = 5, so the excess bit is dropped and cannot spill into the upper six.
    triggerblock::setTriggerPosition(block, 1024 + 5); // 10 bits only
    EXPECT_EQ(triggerblock::triggerPosition(block), 5);

    block.bytes[1] = 0xA5;
    triggerblock::setPeriodCode(block, 3);
    // The code 5 gives way to 3 while the high nibble stays, and with it the 0x20 bit that
    // applyComposition handles.
    EXPECT_EQ(block.bytes[1], 0xA3);
}

TEST(TriggerBlock, LevelInTransferUnitsTruncatesTowardZero) {
    struct Case {
        long fullScale;
        int percent;
        std::int16_t word;
    };
    // 16383 * 50 / 100 = 8191.5 is cut to 8191, and the negative level to -8191, where rounding
    // down would give -8192.
    const Case cases[] = {
        {16383, 50, 8191}, {16383, -50, -8191}, {20000, 100, 20000}, {3000, -33, -990}, {16383, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(triggerblock::triggerLevelInTransferUnits(c.fullScale, c.percent), c.word)
            << c.fullScale << " " << c.percent;
    }
    TraceTriggerBlock block;
    triggerblock::setTriggerLevelWord(block, -8191);
    // Two's complement, low byte first: 65536 - 8191 = 0xE001, so byte 28 is 0x01 and byte 29 is
    // 0xE0.
    EXPECT_EQ(block.bytes[28] | (block.bytes[29] << 8), 0xE001);
    EXPECT_EQ(triggerblock::triggerLevelWord(block), -8191);
}

TEST(TriggerBlock, CheckTriggerSourcesSetsTheKind) {
    struct Case {
        const char* name;
        std::array<std::int32_t, 8> sources;
        // 0 means sources of one kind, -1 no source among the channels in use, -2 analog and
        // digital mixed.
        int result;
        std::uint8_t byte0;
    };
    // Two analog and two digital channels; byte 0 starts as 0xFE: channel bits 3, rising, option, digital.
    const Case cases[] = {
        {"none", {0, 0, 0, 0, 0, 0, 0, 0}, -1, 0xFE},
        {"analog", {0, 1, 0, 0, 0, 0, 0, 0}, 0, 0xFD},
        {"digital", {0, 0, 0, 1, 0, 0, 0, 0}, 0, 0xF2},
        {"both", {1, 0, 1, 0, 0, 0, 0, 0}, -2, 0xFD},
        {"beyond the channels in use", {0, 0, 0, 0, 1, 0, 0, 0}, -1, 0xFE},
    };
    for (const auto& c : cases) {
        TraceSettings s;
        s.nAnalogCount = 2;
        s.nDigitalCount = 2;
        s.bTrigSource = c.sources;
        TraceTriggerBlock block;
        block.bytes[0] = 0xFE;
        EXPECT_EQ(CheckTriggerSources(s, block), c.result) << c.name;
        // An analog source changes only bits 0-1, so 0xFE becomes 0xFD; a digital one also zeroes
        // the channel bits 2-3, giving 0xF2. The mix is reported as an error, yet the byte is
        // still set to analog.
        EXPECT_EQ(block.bytes[0], c.byte0) << c.name;
    }
}

TEST(TriggerBlock, ByteOneFollowsTheCompositionAndTheOptionBitTheRecord) {
    struct Case {
        int analog, digital;
        std::uint8_t from, to;
    };
    // Bit 0x20 is set for four analog channels alone, cleared when digital channels join, and left
    // as found for three analog channels.
    const Case cases[] = {{4, 0, 0x05, 0x25}, {3, 2, 0x25, 0x05}, {3, 0, 0x25, 0x25}, {3, 0, 0x05, 0x05}};
    for (const auto& c : cases) {
        TraceTriggerBlock block;
        block.bytes[1] = c.from;
        triggerblock::applyComposition(block, c.analog, c.digital);
        EXPECT_EQ(block.bytes[1], c.to) << c.analog << "+" << c.digital;
    }

    TraceSettings s;
    TraceTriggerBlock block;
    // The option lives in two places, bit 5 of byte 0 and the record, and one call keeps them in
    // step.
    triggerblock::setTriggerOption(s, block, true);
    EXPECT_EQ(block.bytes[0], 0x20);
    EXPECT_EQ(s.nTrigOption, 1);
    triggerblock::setTriggerOption(s, block, false);
    EXPECT_EQ(block.bytes[0], 0x00);
    EXPECT_EQ(s.nTrigOption, 0);
}

TEST(TriggerBlock, DefaultsAndTheSheetsBackupCoverBytesZeroToTwentyNine) {
    TraceTriggerBlock block = filled(0x77);
    triggerblock::resetToDefaults(block);
    const std::array<std::uint8_t, 16> head = {0, 0x65, 0,    0,    0,    0,    0,    0,
                                               0, 0,    0x02, 0x0F, 0x09, 0x0F, 0x0B, 0x0F};
    // Bytes 16 to 29 default to zero as well; byte 30 is the first one outside the reset.
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(block.bytes[i], i < head.size() ? head[i] : 0) << i;
    }
    EXPECT_EQ(block.bytes[30], 0x77);

    const auto backup = triggerblock::backupForSheet(block);
    // A fill unlike the defaults makes a byte that was not restored stand out.
    TraceTriggerBlock changed = filled(0x11);
    triggerblock::restoreFromSheet(changed, backup);
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(changed.bytes[i], block.bytes[i]) << i;
    }
    EXPECT_EQ(changed.bytes[30], 0x11);
}

} // namespace
