// The options page's logic: what it opens with and what its OK writes into the record and the block.
#include "trace/settings/rtmothersmodel.h"

#include <gtest/gtest.h>

namespace {

using namespace drovane;

// Takes the trace options through a round trip: openTraceOptions builds a state from the settings
// record and the trigger block, a test may change that state, and storeTraceOptions writes it back
// into both. The largest trigger position is one less than the sample count, held within 0 to
// 1023, and it limits the position on opening and again on storing. Opening can itself write to
// the record, as the real-time case shows.
TEST(TraceOptions, LargestPositionFitsTheCaptureAndTheWord) {
    const std::array<std::array<int, 2>, 5> cases = {
        {{128, 127}, {1024, 1023}, {5000, 1023}, {1, 0}, {0, 0}}};
    for (const auto& [samples, largest] : cases) {
        EXPECT_EQ(largestTriggerPosition(samples), largest) << samples;
    }
}

TEST(TraceOptions, StoredPositionBeyondTheCaptureOpensAndStoresAtTheLargest) {
    TraceSettings edit;
    edit.nMode = 1;
    edit.nTrigPosition = 400;
    TraceTriggerBlock block;
    // All bits are set beforehand so that the mask check at the end can tell a store of the
    // position alone from one that overwrites the whole word: 127 goes in, and the six upper bits
    // of byte 27 are still 1.
    block.bytes[26] = 0xFF;
    block.bytes[27] = 0xFF;
    TraceOptionsState state = openTraceOptions(edit, block, 128);
    EXPECT_EQ(state.maxPosition, 127);
    EXPECT_EQ(state.position, 127);
    EXPECT_TRUE(state.triggerGroupEnabled);
    state.position = 900; // a value the box never lets through is still held to the range
    storeTraceOptions(state, edit, block);
    EXPECT_EQ(edit.nTrigPosition, 127);
    EXPECT_EQ(triggerblock::triggerPosition(block), 127);
    EXPECT_EQ(block.bytes[27] & 0xFC, 0xFC); // the word's upper bits stay
}

TEST(TraceOptions, PeriodItemGoesToRecordAndLowNibble) {
    TraceSettings edit;
    edit.nMode = 1;
    TraceTriggerBlock block;
    // Storing code 3 over 0xA7 gives 0xA3: the low nibble changes from 7 to 3 and the high nibble
    // A is kept.
    block.bytes[1] = 0xA7;
    TraceOptionsState state = openTraceOptions(edit, block, 128);
    state.periodCode = 3;
    storeTraceOptions(state, edit, block);
    EXPECT_EQ(edit.nPeriodCode, 3);
    EXPECT_EQ(block.bytes[1], 0xA3);
}

TEST(TraceOptions, OptionButtonsKeepTheStoredOptionInBothModes) {
    struct Case {
        int mode, stored;
        TriggerOptionButton shown;
        int saved;
    };
    // A stored 2 shows neither button, yet storing the untouched state turns it into 1 and
    // switches the block's option on.
    const Case cases[] = {
        {1, 0, TriggerOptionButton::Off, 0},     {1, 1, TriggerOptionButton::On, 1},
        {1, 2, TriggerOptionButton::Neither, 1}, {0, 0, TriggerOptionButton::Off, 0},
        {0, 1, TriggerOptionButton::On, 1},
    };
    for (const auto& c : cases) {
        TraceSettings edit;
        edit.nMode = c.mode;
        edit.nTrigOption = static_cast<std::int16_t>(c.stored);
        TraceTriggerBlock block;
        const TraceOptionsState state = openTraceOptions(edit, block, 128);
        EXPECT_EQ(state.option, c.shown) << c.mode << c.stored;
        storeTraceOptions(state, edit, block);
        EXPECT_EQ(edit.nTrigOption, c.saved) << c.mode << c.stored;
        EXPECT_EQ(triggerblock::triggerOption(block), c.saved == 1) << c.mode << c.stored;
    }
}

TEST(TraceOptions, RealTimeTraceForcesTheFastestPeriodAndKeepsTheTriggerFields) {
    TraceSettings edit;
    edit.nMode = 0;
    edit.nPeriodCode = 2;
    edit.nTrigPosition = 300;
    edit.nSaveWindowOnly = 1;
    TraceTriggerBlock block;
    const TraceOptionsState state = openTraceOptions(edit, block, 128);
    // The record's period code 2 is replaced by 7 during this call, before any store.
    EXPECT_EQ(edit.nPeriodCode, 7);
    EXPECT_EQ(state.periodCode, 7);
    EXPECT_FALSE(state.triggerGroupEnabled);
    EXPECT_FALSE(state.periodEnabled);
    EXPECT_TRUE(state.saveWindowOnly);
    EXPECT_EQ(edit.nTrigPosition, 300); // opening a real-time trace writes no position
    EXPECT_EQ(triggerblock::triggerPosition(block), 0);
}

} // namespace
