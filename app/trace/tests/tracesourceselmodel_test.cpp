// The source page's logic: the composition the count radios give, the reset of freed channels and the
// store of a row's source, over a small catalogue.
#include "trace/settings/tracesourceselmodel.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace drovane;

// Checks the source page's model without any widgets, over a small catalogue filled only for this
// type index. The fixture owns the edit record and the trigger block, and the model writes its
// results into both, so the tests read them there. Choosing the analog and digital counts settles
// each channel's kind and default source; the store calls then replace the source of a single
// channel. The analog count has to be chosen before the digital one, because a change of the
// analog count drops the digital channels.
constexpr int kType = 2;

// Type 2: analog records with a gap at list position 1 (an absent record), one digital block whose
// first entry does not fit a slot byte.
std::unique_ptr<TraceSourceCatalog> smallCatalog() {
    auto catalog = std::make_unique<TraceSourceCatalog>();
    auto& analog = catalog->analog[kType];
    for (int i = 0; i < 8; ++i) {
        auto& r = analog[static_cast<std::size_t>(i)];
        r.byIndex = static_cast<std::uint8_t>(i);
        r.nValid = i == 1 ? 0 : 1;
        // The codes carry the record number in their low digit, so a test can tell which record
        // was taken: 0x16 and 0x26 can only be record 6.
        r.byFncKind = static_cast<std::uint8_t>(0x10 + i);
        r.byFncNo = static_cast<std::uint8_t>(0x20 + i);
        r.szName.assign(i == 3 ? "I" : "Source");
    }
    auto& part = catalog->digital[kType];
    part.nBlockCount = 1;
    part.blocks[0].nCount = 3;
    // Each entry is file number, bit position, function kind and function number. A slot byte has
    // four bits for the file number and four for the bit, so 3 and 4 pack to 0x34 while file
    // number 16 does not fit.
    const std::array<std::array<int, 4>, 3> entries = {{{16, 2, 7, 1}, {3, 4, 7, 2}, {3, 5, 7, 3}}};
    for (std::size_t e = 0; e < entries.size(); ++e) {
        auto& d = part.blocks[0].entries[e];
        d.byFileNo = static_cast<std::uint8_t>(entries[e][0]);
        d.byBitPos = static_cast<std::uint8_t>(entries[e][1]);
        d.byFncKind = static_cast<std::uint8_t>(entries[e][2]);
        d.byFncNo = static_cast<std::uint8_t>(entries[e][3]);
        d.szName.assign("Bit");
    }
    return catalog;
}

struct SourceSel : ::testing::Test {
    std::unique_ptr<TraceSourceCatalog> catalog = smallCatalog();
    CScopeCommon scope;
    TraceSettings edit;
    TraceTriggerBlock block;

    // Points every channel at the one type that has records; any other type index would find an
    // empty catalogue.
    void SetUp() override { edit.nTypeIndex.fill(kType); }

    TraceSourceSelModel model() { return {edit, block, catalogsOf(*catalog), scope}; }
};

TEST(SourceSelComposition, DigitalRadiosFollowTheAnalogCount) {
    // Rows are the analog counts 0 to 4, columns the digital counts 0 to 8. Up to three analog
    // channels, the sum may reach eight, so 3 allows 0 to 5. Four analog channels allow no digital
    // one at all.
    const std::array<std::array<bool, 9>, 5> expected = {{
        {true, true, true, true, true, true, true, true, true},
        {true, true, true, true, true, true, true, true, false},
        {true, true, true, true, true, true, true, false, false},
        {true, true, true, true, true, true, false, false, false},
        {true, false, false, false, false, false, false, false, false},
    }};
    for (int a = 0; a <= 4; ++a) {
        EXPECT_EQ(digitalCountsAllowed(a), expected[static_cast<std::size_t>(a)]) << a;
    }
}

TEST_F(SourceSel, CompositionChangesGiveKindsAndCounts) {
    struct Case {
        int oldAnalog, oldDigital, analog, digital;
        std::array<std::int16_t, 8> kinds;
    };
    // A digital count of -1 means that no digital radio is pressed after the analog one, and 0 is
    // then expected. In the second case 2 analog and 3 digital channels become 3 analog and none
    // digital.
    const Case cases[] = {
        {3, 0, 3, 5, {1, 1, 1, 2, 2, 2, 2, 2}},
        {2, 3, 3, -1, {1, 1, 1, 0, 0, 0, 0, 0}}, // the analog radio drops the digital channels
        {2, 3, 2, 0, {1, 1, 0, 0, 0, 0, 0, 0}},
        {1, 0, 4, -1, {1, 1, 1, 1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        edit = TraceSettings{};
        edit.nTypeIndex.fill(kType);
        TraceSourceSelModel m = model();
        ASSERT_TRUE(m.chooseAnalogCount(c.oldAnalog) || c.oldAnalog == 0);
        // The result is not checked, because choosing the count already in force returns false and
        // that is no error here.
        m.chooseDigitalCount(c.oldDigital);
        m.chooseAnalogCount(c.analog);
        if (c.digital >= 0) {
            m.chooseDigitalCount(c.digital);
        }
        EXPECT_EQ(edit.nChannelKind, c.kinds) << c.oldAnalog << c.oldDigital << c.analog << c.digital;
        EXPECT_EQ(edit.nAnalogCount, m.analogCount());
        EXPECT_EQ(edit.nDigitalCount, m.digitalCount());
        EXPECT_EQ(m.digitalCount(), std::max(c.digital, 0));
    }
}

TEST_F(SourceSel, NewDigitalChannelsTakeTheFirstEntryThatFitsASlot) {
    TraceSourceSelModel m = model();
    m.chooseAnalogCount(3);
    ASSERT_TRUE(m.chooseDigitalCount(5));
    for (std::size_t n = 3; n < 8; ++n) {
        EXPECT_EQ(edit.byFileNo[n], 3) << n; // entry 0 has file number 16: not offered
        EXPECT_EQ(edit.bySource[n], 4) << n;
        EXPECT_EQ(edit.byBitPos[n], 4) << n;
        EXPECT_EQ(edit.byFncKind[n], 7) << n;
        EXPECT_EQ(edit.byFncNo[n], 2) << n;
    }
    // The slot bytes are swapped within each pair, so five slots fill 19, 18, 21, 20 and 23. Byte
    // 22, the other half of the last pair, stays 0.
    for (const std::size_t byte : {19u, 18u, 21u, 20u, 23u}) {
        EXPECT_EQ(block.bytes[byte], 0x34) << byte;
    }
    EXPECT_EQ(block.bytes[22], 0);
    EXPECT_FALSE(m.chooseDigitalCount(6)); // 3 + 6 channels do not fit
    EXPECT_FALSE(m.chooseDigitalCount(5)); // already chosen
}

TEST_F(SourceSel, ResetClearsTheFreedChannelsInRecordAndBlock) {
    // The block and most record fields start non-zero, so a cleared value can be told from one
    // never touched.
    block.bytes.fill(0xFF);
    edit.bySource.fill(9);
    edit.byFileNo.fill(9);
    edit.bTrigSource.fill(1);
    edit.nTrigEdge.fill(2);
    edit.nTrigCond.fill(1);
    edit.nTrigLevelPct.fill(50);
    edit.fTrigLevel.fill(1.5F);
    edit.byBitPos.fill(3);
    TraceSourceSelModel m = model();
    // The index counts from 0: channels 0 and 1 keep their values, 2 to 7 are freed.
    m.resetChannelsFrom(2);
    for (std::size_t j = 0; j < 8; ++j) {
        const bool freed = j >= 2;
        EXPECT_EQ(edit.bySource[j], freed ? 0 : 9) << j;
        EXPECT_EQ(edit.bTrigSource[j], freed ? 0 : 1) << j;
        EXPECT_EQ(edit.nTrigEdge[j], freed ? 0 : 2) << j;
        EXPECT_EQ(edit.byFncKind[j], freed ? 0x10 : 0) << j; // the first source of the type
        EXPECT_EQ(edit.byBitPos[j], freed ? 0 : 3) << j;
        // These bytes hold one bit per channel, with channel j at bit j. After the reset each goes
        // from 0xFF to 0x03.
        for (const std::size_t byte : {2u, 3u, 4u, 5u}) {
            EXPECT_EQ((block.bytes[byte] >> j) & 1, freed ? 0 : 1) << byte << ' ' << j;
        }
        EXPECT_EQ(block.bytes[triggerblock::digitalSlotByte(static_cast<int>(j))], freed ? 0 : 0xFF) << j;
    }
    for (std::size_t j = 2; j < 4; ++j) {
        EXPECT_EQ(edit.nTrigMode[j], 5);
        EXPECT_EQ(edit.nTrigCond[j], 0);
        // The block byte goes from 0xFF to 0x5C: the high nibble takes mode 5, bits 0-1 take
        // condition 0, and the untouched bits 2-3 give the C.
        EXPECT_EQ(edit.fTrigLevel[j], 0.0F);
        // The mode nibble agrees with the record; bits 2-3 stay.
        EXPECT_EQ(block.bytes[triggerblock::analogConditionByte(static_cast<int>(j))], 0x5C) << j;
    }
    EXPECT_EQ(block.bytes[7], 0xFF);
    EXPECT_EQ(block.bytes[6], 0xFF);
}

TEST_F(SourceSel, AnalogStoreReadsTheListPositionAmongPresentRecords) {
    TraceSourceSelModel m = model();
    m.chooseAnalogCount(2);
    // Position 5 skips the absent record 1: record 6. A short name (record 3) still counts.
    m.storeAnalog(1, kType, 5, false);
    EXPECT_EQ(edit.bySource[1], 5);
    EXPECT_EQ(edit.byFncKind[1], 0x16);
    EXPECT_EQ(edit.byFncNo[1], 0x26);
    EXPECT_EQ(block.bytes[13], 0x16);
    EXPECT_EQ(block.bytes[12], 0x26);

    // A triggered trace writes the block but leaves the record's function code.
    m.storeAnalog(0, kType, 2, true);
    EXPECT_EQ(edit.byFncKind[0], 0x10);
    EXPECT_EQ(block.bytes[11], 0x13);
    EXPECT_EQ(block.bytes[10], 0x23);
}

TEST_F(SourceSel, DigitalStoreRefusesWhatASlotCannotCarry) {
    TraceSourceSelModel m = model();
    m.chooseAnalogCount(1);
    m.chooseDigitalCount(2);
    block.bytes[19] = 0xAA;
    EXPECT_FALSE(m.storeDigital(2, kType, 0, 0)); // file number 16
    EXPECT_FALSE(m.storeDigital(2, kType, 0, 9)); // no such entry
    EXPECT_EQ(block.bytes[19], 0xAA);
    // Channel 0 is analog, so channel 2 is the second digital one, slot 1. Entry 2 has file number
    // 3 and bit 5, which packs to 0x35; bySource takes 5, not the entry's place.
    ASSERT_TRUE(m.storeDigital(2, kType, 0, 2));
    EXPECT_EQ(block.bytes[19 - 1], 0x35); // digital slot 1 lives in byte 18
    EXPECT_EQ(edit.bySource[2], 5);
    EXPECT_EQ(edit.nChannelKind[2], 2);
}

} // namespace
