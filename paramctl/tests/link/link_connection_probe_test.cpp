// Probing the connection table's drives over a line with several simulated drives.
#include "drivesim/builtintables.h"
#include "drivesim/codedef.h"
#include "kestrom/connectedset.h"
#include "kestrom/link.h"
#include "linktest/drive_line.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using linktest::DriveLine;
using linktest::Line;
using namespace std::chrono_literals;

constexpr int kKind2Station = 6;
constexpr int kKind0Station = 7;
constexpr int kKind1Station = 8;
constexpr int kAbsentStation = 9;

stConnectedSet row(int enable, int station) {
    stConnectedSet r{};
    r.nEnable = enable;
    r.nStation = station;
    return r;
}

class ConnectionProbe : public ::testing::Test {
protected:
    ConnectionProbe() : line(Line::PseudoTerminal) {
        // Every probe here meets a station that is silent or answers late; the floor keeps that quick.
        line.setTimeOut(linktest::kShortTimeOut);
        for (const auto& [station, kind] :
             {std::pair{kKind2Station, 2}, std::pair{kKind0Station, 0}, std::pair{kKind1Station, 1}}) {
            line.bank().addDrive(station, drivesim::SimulatedDrive(kind, drivesim::builtinTable(kind)));
        }
    }

    // Rows taken straight into the table; the simulator's station is not one a row can be set to.
    void put(int rowNumber, const stConnectedSet& r) { table.m_Row[rowNumber - 1] = r; }

    DriveLine line;
    CConnectedSetData table;
};

TEST_F(ConnectionProbe, FindsPresentDrivesAndTheirKinds) {
    struct Case {
        const char* what;
        stConnectedSet in;
        int state;
        short kind;
    };
    const Case cases[] = {
        {"a drive of kind 3", row(1, linktest::kLineStation), 2, 3},
        {"a drive of kind 2", row(1, kKind2Station), 2, 2},
        {"a drive of kind 0 is not one of ours", row(1, kKind0Station), 1, 3},
        {"a drive of kind 1 is not one of ours", row(1, kKind1Station), 1, 3},
        {"an absent station", row(1, kAbsentStation), 1, 3},
        {"a disabled row", row(0, kKind2Station), 1, 3},
        {"the simulated drive", row(1, SRVPRD_STATION_SIMULATOR), 2, 3},
        {"an enabled row without station", row(1, 0), 1, 3},
    };
    int n = 1;
    for (const Case& c : cases) {
        put(n++, c.in);
    }
    const std::size_t before = line.requests();
    EXPECT_EQ(table.readStateFromAmp(), 0);
    short kinds[SRVPRD_CONNECTION_ROWS] = {};
    table.getInvType(kinds);
    n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stConnectedSet out{};
        ASSERT_EQ(table.getInformation(n, &out), 0);
        EXPECT_EQ(out.nState, c.state);
        EXPECT_EQ(kinds[n - 1], c.kind);
        ++n;
    }
    // One type read for each enabled row of a drive on the line; the disabled row is not asked.
    EXPECT_EQ(line.requests() - before, 4u);

    EXPECT_EQ(table.getInvInf(kKind2Station), 2);
    EXPECT_EQ(table.getInvInf(SRVPRD_STATION_SIMULATOR), 3);
    EXPECT_EQ(table.getInvInf(kAbsentStation), -1);
}

TEST_F(ConnectionProbe, TellsABusyDrive) {
    put(2, row(1, linktest::kLineStation));
    ASSERT_EQ(table.setConnectionNo(2), 0);
    EXPECT_EQ(table.IsProcessing(-1), 0);
    line.bank().withDrive(linktest::kLineStation, [](drivesim::SimulatedDrive& d) { d.setBusy(true); });
    EXPECT_EQ(table.IsProcessing(-1), 1);
    EXPECT_EQ(table.IsProcessing(linktest::kLineStation), 1);
    EXPECT_EQ(table.IsProcessing(kAbsentStation), 0);
    EXPECT_EQ(table.IsProcessing(0), 0);
    EXPECT_EQ(table.IsProcessing(SRVPRD_STATION_SIMULATOR), 0);
}

TEST_F(ConnectionProbe, ACancelStopsBeforeTheNextRow) {
    put(1, row(1, linktest::kLineStation));
    put(2, row(1, kKind2Station));
    put(3, row(0, kKind2Station));
    // The first drive answers late, so the probe is still in its first row when the cancel comes.
    drivesim::FaultRule slow;
    slow.station = linktest::kLineStation;
    slow.kind = drivesim::FaultKind::LateAnswer;
    slow.delay = 300ms;
    line.bank().addFault(slow);

    const std::size_t before = line.requests();
    std::thread probe([this] { (void)table.readStateFromAmp(); });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (line.requests() == before && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(table.Cancellation(), 0);
    probe.join();

    stConnectedSet out{};
    ASSERT_EQ(table.getInformation(1, &out), 0);
    EXPECT_EQ(out.nState, 1); // probed: the answer came too late
    for (const int rowNumber : {2, 3}) {
        ASSERT_EQ(table.getInformation(rowNumber, &out), 0);
        EXPECT_EQ(out.nState, 0) << "row " << rowNumber;
    }
}

TEST_F(ConnectionProbe, TheLinkTestOpensTheSelectedStation) {
    line.folder().write("KORV.CST", "INV:FLAG:CONNECTED SETTING:0001,2,0,0,0\r\nTitle\r\n1,1,9,0,0,A,0\r\n"
                                    "2,1,5,0,0,B,0\r\n");
    EXPECT_EQ(srvPrd_Open_SysCondition_Rd_Close(0), 0);
    // With probing, a row read still gives the state the file holds.
    int state = -1;
    int station = 0;
    ASSERT_EQ(srvPrd_AmpData_Rd(2, 1, nullptr, &station, nullptr, &state), 0);
    EXPECT_EQ(station, 5);
    EXPECT_EQ(state, 0);
}

} // namespace
