// The trigger page's logic: the analog and digital trigger choices, the level's slider and typed value,
// and what the store writes into the record and the block.
#include "trace/settings/tracetrgsetmodel.h"

#include <gtest/gtest.h>

namespace {

using namespace drovane;

// Checks a trigger page model that works directly on the caller's TraceSettings and
// TraceTriggerBlock. Each model test prepares the two, builds the model on them and, but for one
// deliberate case, calls fill() before choosing anything. Analog choices and levels are checked
// after storeTrigger(), while a digital condition is in both as soon as it is chosen. The helper
// puts analog channels first, so a digital channel's bit in the block is its index less the analog
// count.
TraceSettings triggeredWith(int analog, int digital) {
    TraceSettings s;
    s.nMode = 1;
    s.nAnalogCount = static_cast<std::int16_t>(analog);
    s.nDigitalCount = static_cast<std::int16_t>(digital);
    for (int n = 0; n < analog + digital; ++n) {
        s.nChannelKind[static_cast<std::size_t>(n)] = n < analog ? 1 : 2;
    }
    return s;
}

TEST(TraceTrigger, SliderMapsPercentBySign) {
    struct Case {
        bool signedSource;
        int percent, slider;
    };
    // A signed source negates the percent, so -40 gives 40; an unsigned one takes 100 minus the
    // percent, so 40 gives 60. Either way a higher level is a smaller slider number.
    const Case cases[] = {
        {true, -40, 40}, {false, 40, 60}, {true, 100, -100}, {false, 0, 100}, {false, -30, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(sliderFromPercent(c.percent, c.signedSource), c.slider) << c.percent;
        // An unsigned -30 is held at slider 100, which means 0 percent, so it cannot come back and
        // the inverse is checked only inside the range.
        if (c.percent >= levelSliderRange(c.signedSource).low) {
            EXPECT_EQ(percentFromSlider(c.slider, c.signedSource), c.percent) << c.percent;
        }
    }
    EXPECT_EQ(levelSliderRange(true).low, -100);
    EXPECT_EQ(levelSliderRange(false).low, 0);
}

TEST(TraceTrigger, AnalogRowWithFallingEdgeStoresIntoRecordAndBlock) {
    TraceSettings edit = triggeredWith(4, 0);
    edit.bTrigSource = {1, 0, 0, 0, 0, 0, 0, 0};
    edit.nTrigEdge = {1, 1, 0, 0, 0, 0, 0, 0};
    edit.nTrigLevelPct[1] = 30;
    TraceTriggerBlock block;
    block.bytes[0] = 0xDF;
    block.bytes[6] = 0xFF;
    block.bytes[7] = 0x0C;
    TraceTrgSetModel m(edit, block);
    m.fill();
    EXPECT_EQ(m.triggerRow(), 0);
    m.chooseAnalogRow(1);
    EXPECT_EQ(m.levelPercent(), 30);
    m.chooseEdge(2);
    m.setLevel(45, 12.5);
    m.storeTrigger();
    EXPECT_EQ(edit.bTrigSource, (std::array<std::int32_t, 8>{0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(edit.nTrigEdge[1], 2);
    // Channel 0 lost the trigger to channel 1, so its old edge is reset too.
    EXPECT_EQ(edit.nTrigEdge[0], 0);
    EXPECT_EQ(edit.nTrigLevelPct[1], 45);
    EXPECT_FLOAT_EQ(edit.fTrigLevel[1], 12.5F);
    // Bits 0-1 hold 1 for an analog trigger and bits 2-3 the channel index: 1 << 2 | 1 = 5.
    EXPECT_EQ(block.bytes[0] & 0x0F, 5);
    EXPECT_EQ(block.bytes[0] & 0x10, 0);
    EXPECT_EQ(block.bytes[0] & 0xE0, 0xC0); // bits 5-7 stay
    // Mode 5 goes into the high nibble, bits 2-3 stay and bits 0-1 are cleared, so 0xFF becomes
    // 0x5C. All four channels get this, not just the triggering one.
    EXPECT_EQ(block.bytes[6], 0x5C);
    EXPECT_EQ(block.bytes[7], 0x5C);
    EXPECT_EQ(block.bytes[8], 0x50);
    EXPECT_EQ(block.bytes[9], 0x50);
    EXPECT_EQ(edit.nTrigMode, (std::array<std::int16_t, 4>{5, 5, 5, 5}));
}

TEST(TraceTrigger, DigitalConditionBehindThreeAnalogChannels) {
    TraceSettings edit = triggeredWith(3, 2);
    TraceTriggerBlock block;
    block.bytes[0] = 0x01;
    block.bytes[4] = 0x02;
    block.bytes[5] = 0x02;
    TraceTrgSetModel m(edit, block);
    m.fill();
    EXPECT_EQ(m.currentDigitalChannel(), 3);
    m.chooseDigitalChannel(4);
    m.chooseCondition(4);
    // Record and block change before storeTrigger() runs. Channel 4 is digital slot 1, hence the
    // mask 0x02 below.
    EXPECT_EQ(edit.nTrigEdge[4], 4);
    EXPECT_EQ(edit.bTrigSource[4], 1);
    EXPECT_EQ(block.bytes[3] & 0x02, 0x02);
    EXPECT_EQ(block.bytes[2] & 0x02, 0x02);
    EXPECT_EQ(block.bytes[5] & 0x02, 0);
    EXPECT_EQ(block.bytes[4] & 0x02, 0);
    EXPECT_EQ(block.bytes[0] & 0x03, 0x02);
    m.storeTrigger();
    EXPECT_EQ(block.bytes[0] & 0x0F, 0x02); // channel index 4: bits 2-3 are 0

    m.chooseCondition(0);
    EXPECT_EQ(edit.bTrigSource[4], 0);
    m.chooseDigitalChannel(1); // an analog channel takes no condition
    EXPECT_EQ(m.currentDigitalChannel(), 4);
}

TEST(TraceTrigger, TypedLevelOutOfRangeOrUnchangedTakesNothing) {
    TraceSettings edit = triggeredWith(1, 0);
    edit.bTrigSource[0] = 1;
    edit.fTrigLevel[0] = 10.0F;
    edit.nTrigLevelPct[0] = 20;
    TraceTriggerBlock block;
    TraceTrgSetModel m(edit, block);
    m.fill();
    // A difference of 0.0004 counts as no change. The 99 passed along must not become the percent
    // when an entry is not taken.
    EXPECT_EQ(m.typeLevel(10.0004, 0, 50, 99), LevelEntry::Unchanged);
    EXPECT_EQ(m.typeLevel(50.5, 0, 50, 99), LevelEntry::OutOfRange);
    EXPECT_EQ(m.typeLevel(-1, 0, 50, 99), LevelEntry::OutOfRange);
    EXPECT_DOUBLE_EQ(m.levelValue(), 10.0);
    EXPECT_EQ(m.levelPercent(), 20);
    EXPECT_EQ(m.typeLevel(25, 0, 50, 50), LevelEntry::Taken);
    EXPECT_EQ(m.levelPercent(), 50);
}

TEST(TraceTrigger, StoreInARealTimeTraceOrUnfilledPageChangesNothing) {
    for (const bool fill : {true, false}) {
        TraceSettings edit = triggeredWith(2, 1);
        // Two separate reasons to store nothing: a filled page in mode 0, and a page in mode 1
        // whose fill() never ran.
        edit.nMode = fill ? 0 : 1;
        edit.bTrigSource[1] = 1;
        edit.nTrigEdge[1] = 1;
        edit.nTrigLevelPct[1] = 70;
        TraceTriggerBlock block;
        block.bytes[0] = 0x25;
        const TraceSettings before = edit;
        const TraceTriggerBlock blockBefore = block;
        TraceTrgSetModel m(edit, block);
        if (fill) {
            m.fill();
        }
        m.storeTrigger();
        EXPECT_EQ(edit, before) << fill;
        EXPECT_EQ(block, blockBefore) << fill;
    }
}

} // namespace
