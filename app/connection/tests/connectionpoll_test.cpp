/*
 * Checks the two steps of a poll that need no link: the state drawn from a probe result, and the
 * row scan over a table filled in memory.
 */
#include "connection/connectionpoll.h"
#include "kestrom/connectedset.h"

#include <gtest/gtest.h>

namespace {

using namespace drovane;

TEST(ConnectionPoll, ProbeResultGivesTheRowState) {
    struct Case {
        int result;
        std::uint8_t status;
        int state;
    };
    // 0x01 lacks the busy bit and counts as answered, while 0xFF contains it. The cases with
    // results 1 and -1 carry 0x04 as well, to show that the status is ignored unless the drive
    // answered.
    const Case cases[] = {
        {0, 0x00, kEntryAnswered},  {0, 0x01, kEntryAnswered},  {0, 0x04, kEntryBusy},
        {0, 0xFF, kEntryBusy},      {1, 0x04, kEntryUnchecked}, {-1, 0x00, kEntryNoAnswer},
        {-1, 0x04, kEntryNoAnswer},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entryStateOfProbe(c.result, c.status), c.state) << c.result << " " << int{c.status};
    }
}

TEST(ConnectionPoll, ScanFindsTheNextEnabledRowWithAStationAndWrapsAtTheEnd) {
    CConnectedSetData table;
    // The array index starts at 0, so index 2 is the third row; the first two values are the
    // enable flag and the station.
    table.m_Row[2] = {1, 5, 0, 0, 0, "three"};
    table.m_Row[4] = {0, 6, 0, 0, 0, "five, disabled"};
    table.m_Row[6] = {1, 0, 0, 0, 0, "seven, no station"};
    table.m_Row[31] = {1, 256, 0, 0, 0, "the simulator"};

    PollScan scan = scanConnectionRows(table, 0);
    EXPECT_EQ(scan.found, 2);
    EXPECT_EQ(scan.station, 5);
    EXPECT_EQ(scan.nextRow, 3);
    EXPECT_TRUE(scan.unusable[0] && scan.unusable[1] && !scan.unusable[2]);

    scan = scanConnectionRows(table, 3);
    EXPECT_EQ(scan.found, 31);
    EXPECT_EQ(scan.station, 256);
    EXPECT_EQ(scan.nextRow, 0) << "the last row starts the next scan at the first";
    EXPECT_TRUE(scan.unusable[4] && scan.unusable[6]);

    table.m_Row[31].nEnable = 0;
    scan = scanConnectionRows(table, 3);
    // Row index 2 is still usable, but the scan stops at the end of the table; only the next one,
    // from 0, would reach it.
    EXPECT_EQ(scan.found, -1);
    EXPECT_EQ(scan.nextRow, 0);
    EXPECT_TRUE(scan.unusable[31]);
}

} // namespace
