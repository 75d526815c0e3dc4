// What the channel summary shows for each channel.
#include "ids/stringids.h"
#include "trace/settings/rtmchsetcnfmodel.h"

#include <gtest/gtest.h>

namespace {

using namespace drovane;

// One settings record is summarized channel by channel, and each row's in-use flag and texts are
// compared with a table. The mode is written into the record before each call, so channel 0 gives
// the condition text for its stored 2 in mode 1 and the plain "none" text in mode 0.
TEST(ChannelSummary, KindsAndConditionsByMode) {
    TraceSettings s;
    s.nChannelKind = {1, 2, 2, 0, 7, 0, 0, 0};
    s.nStationRow = {3, 4, 5, 6, 7, 8, 9, 10};
    // Channel 1's 9 lies above the range and channel 2's -1 below it, so both ends are met.
    s.nTrigEdge = {2, 9, -1, 1, 0, 0, 0, 0};
    struct Case {
        int mode, channel;
        bool inUse;
        const char* inverter;
        std::uint32_t kind, condition;
    };
    const Case cases[] = {
        {1, 0, true, "3", kIdsTraceSummaryAnalog, kIdsTraceConditionNone + 2},
        {1, 1, true, "4", kIdsTraceSummaryDigital, kIdsTraceConditionNone + 4}, // held to 0..4
        {1, 2, true, "5", kIdsTraceSummaryDigital, kIdsTraceConditionNone},
        {0, 0, true, "3", kIdsTraceSummaryAnalog, kIdsTraceConditionNone}, // real time: no condition
        {1, 3, false, "", kIdsTraceSummaryUnused, 0},
        {1, 4, false, "", kIdsTraceSummaryUnused, 0}, // a kind out of range is not in use
    };
    for (const auto& c : cases) {
        s.nMode = c.mode;
        const ChannelSummary row = summarizeChannel(s, c.channel);
        EXPECT_EQ(row.inUse, c.inUse) << c.channel;
        EXPECT_EQ(row.inverter, c.inverter) << c.channel;
        EXPECT_EQ(row.kindText, c.kind) << c.channel;
        EXPECT_EQ(row.conditionText, c.condition) << c.channel;
    }
}

} // namespace
