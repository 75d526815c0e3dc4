// What a triggered capture tells the trace library of its trigger source, and the level it writes into
// the block.
#include "trace/settings/triggersource.h"

#include <gtest/gtest.h>

namespace {

using namespace drovane;

// Catalogue entries 0..2 with byIndex 5, 7, 9; entry 1 a signed source of full scale 16383.
AnalogSourceRecords records() {
    AnalogSourceRecords r{};
    for (std::uint8_t k = 0; k < 3; ++k) {
        // Index, position and full scale differ for each entry, so a lookup by position, or one
        // that hits the wrong entry, shows in the result.
        r[k].byIndex = static_cast<std::uint8_t>(5 + 2 * k);
        r[k].nMaxCommData = 1000 * (k + 1);
        r[k].nValid = 1;
    }
    r[1].nMaxCommData = 16383;
    r[1].nSign = 1;
    return r;
}

TraceSettings analogTrigger(int channel, int percent, int edge) {
    TraceSettings s;
    s.nAnalogCount = 3;
    s.nChannelKind = {1, 1, 1, 0, 0, 0, 0, 0};
    const auto i = static_cast<std::size_t>(channel);
    s.bTrigSource[i] = 1;
    s.nTrigLevelPct[i] = static_cast<std::int16_t>(percent);
    // 12.5 is unrelated to the percent, so the tests can tell that the level value is copied from
    // the record and not worked out.
    s.fTrigLevel[i] = 12.5F;
    s.nTrigEdge[i] = static_cast<std::int16_t>(edge);
    s.nTrigPosition = 40;
    return s;
}

TEST(TriggerSource, AnalogLevelIsTheSourcesFullScaleTimesThePercentage) {
    const AnalogSourceRecords r = records();
    struct Case {
        int percent;
        int edge;
        std::int16_t word;
        std::uint16_t rising;
    };
    // Index 7 finds entry 1, and 16383 * 50 / 100 is cut to 8191. Only edge 1 gives rising 1;
    // edges 2 and 0 both give 0.
    for (const Case c :
         {Case{50, 1, 8191, 1}, Case{-50, 2, -8191, 0}, Case{100, 1, 16383, 1}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(c.percent);
        TraceSettings s = analogTrigger(1, c.percent, c.edge);
        TriggerSourceInfo info;
        TraceTriggerBlock block;
        ASSERT_TRUE(BuildTriggerSource(s, {&r, 3, 7}, info, block));
        EXPECT_EQ(triggerblock::triggerLevelWord(block), c.word);
        // Channels count from one here, so index 1 becomes 2 and 0 is left to mean no analog
        // trigger.
        EXPECT_EQ(info.nTrigChannel, 2);
        EXPECT_EQ(info.nSourceCount, 3);
        EXPECT_EQ(info.wFullScale, 16383);
        EXPECT_EQ(info.wSign, 1);
        EXPECT_EQ(info.nLevelPct, c.percent);
        EXPECT_EQ(info.fLevel, 12.5F);
        EXPECT_EQ(info.wRising, c.rising);
        EXPECT_EQ(info.wPosition, 40);
        EXPECT_EQ(info.wCarrier, 0);
        EXPECT_EQ(info.wDigCond[0], 10);
    }
}

TEST(TriggerSource, ASourceOutsideTheTypesCountIsRefusedAndNothingChanges) {
    const AnalogSourceRecords r = records();
    // byIndex 9 is entry 2: with two sources counted it is not looked at; 11 is nowhere.
    for (const TriggerCatalog catalog : {TriggerCatalog{&r, 2, 9}, TriggerCatalog{&r, 3, 11},
                                         TriggerCatalog{&r, 3, -1}, TriggerCatalog{nullptr, 3, 7}}) {
        TriggerSourceInfo info;
        // 77 and 0xAB are markers: a refused call must fail before it writes to info or the block.
        info.wFullScale = 77;
        TraceTriggerBlock block;
        block.bytes.fill(0xAB);
        EXPECT_FALSE(BuildTriggerSource(analogTrigger(0, 50, 1), catalog, info, block));
        EXPECT_EQ(info.wFullScale, 77);
        EXPECT_EQ(info.nTrigChannel, 0);
        EXPECT_EQ(block.bytes[28], 0xAB);
    }
}

TEST(TriggerSource, DigitalConditionsAreTheLibrarysCodes) {
    TraceSettings s;
    s.nAnalogCount = 1;
    s.nDigitalCount = 6;
    s.nChannelKind = {1, 2, 2, 2, 2, 2, 2, 0};
    // Conditions 1 to 4 become codes 0, 1, 7 and 8. Both 0 and the unknown 5 become 10, yet the
    // slot with 5 is enabled and the one with 0 is not. No bTrigSource is set, so enabling goes by
    // the edge.
    s.nTrigEdge = {0, 1, 2, 3, 4, 0, 5, 3}; // the last is beyond the digital count
    s.nTrigPosition = 12;
    TriggerSourceInfo info;
    TraceTriggerBlock block;
    block.bytes[28] = 0x5A;
    // An empty catalogue is accepted because no analog channel triggers and no source has to be
    // looked up.
    ASSERT_TRUE(BuildTriggerSource(s, {}, info, block));
    EXPECT_EQ(info.wDigCond, (std::array<std::uint16_t, 8>{0, 1, 7, 8, 10, 10, 10, 10}));
    EXPECT_EQ(info.wDigEnable, (std::array<std::uint16_t, 8>{1, 1, 1, 1, 0, 1, 0, 0}));
    EXPECT_EQ(info.nTrigChannel, 0);
    // 0xFFFF says that no analog edge applies, as distinct from 0 for a falling one.
    EXPECT_EQ(info.wRising, 0xFFFF);
    EXPECT_EQ(info.wPosition, 12);
    EXPECT_EQ(info.wCarrier, 4);
    EXPECT_EQ(block.bytes[28], 0x5A) << "no analog level without an analog trigger channel";
}

TEST(TriggerSource, NothingTriggersWithoutChannels) {
    TraceSettings s;
    s.nTrigPosition = 12;
    TriggerSourceInfo info;
    TraceTriggerBlock block;
    // Having no channels is a success, not a refusal, but the position 12 is not passed on and
    // stays 0.
    ASSERT_TRUE(BuildTriggerSource(s, {}, info, block));
    EXPECT_EQ(info.wPosition, 0);
    EXPECT_EQ(info.wRising, 0xFFFF);
}

} // namespace
