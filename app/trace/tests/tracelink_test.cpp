// The station picker over the connection file, and the trace's links and locks against the link
// library's simulated drive and a drive on a pseudo-terminal.
#include "kestrom/tracelock.h"
#include "linktest/drive_line.h"
#include "lumeqa/lumeqa.h"
#include "sorvin/sorvin.h"
#include "testsupport/languagescope.h"
#include "trace/acquisition/tracelink.h"
#include "trace/scope/invselect.h"
#include "trace/scope/scopecommon.h"
#include "tracefixture.h"

#include <gtest/gtest.h>

namespace {

using namespace drovane;
using linktest::DriveLine;
using linktest::Line;

// Three types are covered by the count, and only type 1 is switched off by its key. Types 0 and 2
// have no key and count as enabled, which gives the 1, 0, 1 start of bScopeEnabled.
constexpr std::string_view kAppIni = "[Oscilloscope]\r\nScopeEnableNum=3\r\nScopeEnable_Inverter1=0\r\n";

// Rows: 1 the line's drive (type 0), 2 disabled, 3 without station, 4 the line's drive again (type 1,
// off for the oscilloscope), 5 unaddressable station 250 (type 2, its key missing), selected row `selected`.
std::string connectionFile(int station, int selected) {
    std::string text = "INV:FLAG:CONNECTED SETTING:0001," + std::to_string(selected) +
                       ",0,0,0\r\nInverter connection list\r\n";
    const std::string s = std::to_string(station);
    text += "1,1," + s + ",0,0,First,2\r\n2,0," + s + ",0,0,Off,2\r\n3,1,0,0,0,Empty,0\r\n";
    text += "4,1," + s + ",0,0,Second,2\r\n5,1,250,0,0,Far,2\r\n";
    // The table has 32 numbered rows; the rest are written as disabled, without a station or a
    // name.
    for (int row = 6; row <= 32; ++row) {
        text += std::to_string(row) + ",0,0,0,0,,0\r\n";
    }
    return text;
}

class TraceStations : public ::testing::TestWithParam<Line> {
protected:
    // The type table is indexed by row minus one: entry 3 is row 4 (type 1) and entry 4 is row 5
    // (type 2). Rows 1 to 3 stay type 0.
    TraceStations() : line_(GetParam(), folder_) {
        types_.fill(0);
        types_[3] = 1;
        types_[4] = 2;
    }

    // Members are constructed in the order they are declared, and that order matters: the folder
    // comes before the line that is given it, the line before the connection file that needs its
    // station number, and both files before the picker.
    testsupport::ProgramFolder folder_;
    DriveLine line_;
    // Before the picker, which reads the oscilloscope settings when it is made.
    bool written_ = [this] {
        folder_.write("TevraINV.ini", std::string(kAppIni));
        folder_.write("KORV.CST", connectionFile(line_.station(), 4));
        return true;
    }();
    testsupport::LanguageScope language_{{{10807, "busy"}, {10845, "station changed"}, {14199, "row %d?"}}};
    tracetest::MessageRecorder recorder_;
    CScopeCommon scope_{recorder_.sink()};
    CInvSelect select_{recorder_.sink()};
    TraceLink link_{scope_, select_, recorder_.sink()};
    RowTypeTable types_{};
    TraceRequest request_;
    TraceSettings settings_;
};

// Row 2 is disabled and row 3 has no station, so neither is listed. The filter then drops row 4,
// whose type 1 is off for the oscilloscope, and leaves rows 1 and 5.
TEST_P(TraceStations, ListsEnabledRowsWithAStationAndFiltersByType) {
    EXPECT_EQ(select_.bScopeEnabled, (std::array<std::int32_t, 10>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    struct Case {
        bool filter;
        std::vector<long> rows;
    };
    for (const Case& c : {Case{false, {1, 4, 5}}, Case{true, {1, 5}}}) {
        ComboItems combo;
        select_.FillCombo(combo, c.filter, types_);
        EXPECT_EQ(combo.keys, c.rows) << c.filter;
        EXPECT_EQ(combo.selected, 0);
        // The file's selected row is kept even when the filter has taken row 4 out of the list.
        EXPECT_EQ(select_.nSelectedRow, 4);
    }
    ComboItems combo;
    select_.FillCombo(combo, false, types_);
    // The station is padded to three characters, and 256 is shown as S instead of a number.
    EXPECT_EQ(combo.texts[1], "No. 4[" + std::string(line_.station() == 256 ? "  S" : "  5") + "] Second");
    int type = -1;
    // Positions count from 0 in the list as filtered. Row 5 is at position 1 of {1, 5}, while row
    // 4 is filtered out and gives -1. The reverse call on the unfiltered {1, 4, 5} returns row 4
    // for position 1, and 0 for position 3, past the end.
    EXPECT_EQ(select_.ListPosFromStation(5, true, &type, types_), 1);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(select_.ListPosFromStation(4, true, &type, types_), -1);
    EXPECT_EQ(select_.StationFromListPos(1, false, &type, types_), 4);
    EXPECT_EQ(select_.StationFromListPos(3, false, &type, types_), 0);
    EXPECT_EQ(select_.GetStationAddress(5), 250);
    EXPECT_EQ(select_.GetStationText(3), "");
    // Without a selected row in the file, nothing is chosen yet.
    folder_.write("KORV.CST", connectionFile(line_.station(), 0));
    // FillCombo reads the connection file again, so the rewritten selection takes effect without a
    // new picker.
    select_.FillCombo(combo, false, types_);
    EXPECT_EQ(select_.nSelectedRow, 0);
    combo.selected = 2;
    EXPECT_EQ(select_.OnSelChange(combo), 5);
    EXPECT_EQ(select_.nListIndex, 2);
}

TEST_P(TraceStations, StationPickerOfAChannel) {
    settings_.szStationLabel[1].assign("No. 4[  S] Second");
    settings_.nStationRow[1] = 4;
    settings_.nTypeIndex[1] = 1;
    ComboItems combo;
    int type = -1;
    // With the third argument false, the picker offers just the label saved in the settings,
    // disabled, and takes the type from there too. With true it fills the live list and finds row
    // 4 at position 1.
    EXPECT_EQ(scope_.FillStationCombo(select_, 1, false, settings_, combo, types_, &type), 0);
    EXPECT_EQ(combo.texts, std::vector<std::string>{"No. 4[  S] Second"});
    EXPECT_FALSE(combo.enabled);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(scope_.FillStationCombo(select_, 1, true, settings_, combo, types_, &type), 1);
    EXPECT_EQ(combo.selected, 1);
    settings_.nTypeIndex[1] = 0; // the row's drive is of another type now
    for (const std::int16_t kind : {0, 1}) {
        // Only a channel in use says so: an unused one's stale station records nothing.
        settings_.nChannelKind[1] = kind;
        EXPECT_EQ(scope_.FillStationCombo(select_, 1, true, settings_, combo, types_, &type), 0);
        EXPECT_EQ(combo.selected, -1);
    }
    // Two refusals but one message: the round with kind 0 stayed silent.
    EXPECT_EQ(recorder_.texts, std::vector<std::string>{"station changed"});
}

// Probes the port by taking it. A successful lock is given back at once, or the probe itself would
// keep the port busy for the next caller.
bool portFree() {
    int port = -1;
    if (TrgComPortLock(&port) != 0) {
        return false;
    }
    (void)TrgComPortUnLock(port);
    return true;
}

// Unlike the port probe this only asks for the state, so nothing has to be released afterwards.
bool traceLockFree() {
    int state = 0;
    return srvPrd_TraceLockUnlockCheck(&state) == 0;
}

// Rows 1 and 4 are different rows with the same station, and channel 3 repeats row 1, so all three
// channels must end up with one handle.
TEST_P(TraceStations, ChannelsOfOneStationShareOneLinkAndCloseReleasesAll) {
    settings_.nAnalogCount = 3;
    settings_.nStationRow = {1, 4, 1, 5, 0, 0, 0, 0}; // row 5 is beyond the channels in use
    ASSERT_EQ(link_.OpenTraceLinks(request_, settings_, true), 1);
    EXPECT_EQ(request_.handles[0], request_.handles[1]);
    EXPECT_EQ(request_.handles[0], request_.handles[2]);
    EXPECT_EQ(request_.stations[3], 0) << "a channel not in use is not linked";
    EXPECT_FALSE(portFree());
    EXPECT_FALSE(traceLockFree());
    link_.CloseTraceLinks();
    // Closing the handle a second time fails, which shows that CloseTraceLinks has already closed
    // it.
    EXPECT_EQ(Onc_Net_Close(request_.handles[0]), LUMEQA_ERR_HANDLE) << "closed once, by the link";
    EXPECT_TRUE(portFree());
    EXPECT_TRUE(traceLockFree());
}

// Row 1 opens, then row 5 with station 250 fails. The whole call returns 0, reports one message
// and must leave neither the first handle nor a lock behind.
TEST_P(TraceStations, AFailureMidwayClosesWhatWasOpenedAndReleasesTheLocks) {
    settings_.nAnalogCount = 2;
    settings_.nStationRow = {1, 5, 0, 0, 0, 0, 0, 0};
    request_.handles.fill(-7);
    EXPECT_EQ(link_.OpenTraceLinks(request_, settings_, true), 0);
    EXPECT_EQ(recorder_.texts.size(), 1U);
    EXPECT_EQ(Onc_Net_Close(request_.handles[0]), LUMEQA_ERR_HANDLE);
    EXPECT_TRUE(portFree());
    EXPECT_TRUE(traceLockFree());
    // The probe reports the failed open as a failure.
    settings_.nStationRow = {5, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(link_.ProbeStations(request_, settings_), 0);
}

TEST_P(TraceStations, AHeldTraceLockRefusesTheLinkAndLeavesThePortFree) {
    // The test holds the trace lock itself, so OpenTraceLink has to fail and leave the port free.
    // Once the lock is released with the same number, the same request succeeds.
    ASSERT_EQ(srvPrd_TraceLock(2), 0);
    request_.stations[0] = line_.station();
    EXPECT_EQ(link_.OpenTraceLink(request_), 0);
    EXPECT_FALSE(link_.linkOpen());
    EXPECT_TRUE(portFree());
    ASSERT_EQ(srvPrd_TraceUnlock(2), 0);
    ASSERT_EQ(link_.OpenTraceLink(request_), 1);
    EXPECT_EQ(request_.handles[0], link_.netHandle());
    link_.CloseTraceLink(request_);
    EXPECT_TRUE(portFree());
    EXPECT_TRUE(traceLockFree());
}

TEST_P(TraceStations, CheckStationsRefusesRowsOutsideTheTable) {
    struct Case {
        std::array<std::int16_t, 8> rows;
        int result;
        int failed;
    };
    settings_.nAnalogCount = 2;
    // Valid rows are 1 to 32. The second channel's row 0 gives failed index 1, and row 33 on the
    // first channel gives index 0. The zeros behind the two channels in use are not refused. When
    // both rows are good, failed stays at -1.
    for (const Case& c : {Case{{1, 0}, -1, 1}, Case{{33, 1}, -1, 0}, Case{{1, 4}, 3, -1}}) {
        settings_.nStationRow = c.rows;
        int failed = -1;
        EXPECT_EQ(link_.CheckStations(settings_, types_, &failed, true), c.result);
        EXPECT_EQ(failed, c.failed);
    }
    // A successful check also stores the picker's text for the row as the channel's station label.
    EXPECT_EQ(settings_.szStationLabel[1].view(), select_.GetStationText(4));
}

INSTANTIATE_TEST_SUITE_P(Lines, TraceStations, ::testing::Values(Line::Simulator, Line::PseudoTerminal));

// The list is filled while the drive still answers, and only then is the drive made busy. Choosing
// position 1 (row 4, the same drive) returns 0 and leaves nListIndex at 0.
TEST(TraceStationsBusy, ABusyDriveKeepsTheOldChoice) {
    testsupport::ProgramFolder folder;
    DriveLine line(Line::PseudoTerminal, folder);
    folder.write("KORV.CST", connectionFile(line.station(), 1));
    testsupport::LanguageScope language{{{10807, "busy"}}};
    tracetest::MessageRecorder recorder;
    CInvSelect select(recorder.sink());
    RowTypeTable types{};
    ComboItems combo;
    select.FillCombo(combo, false, types);
    line.bank().withDrive(line.station(), [](drivesim::SimulatedDrive& d) { d.setBusy(true); });
    combo.selected = 1;
    EXPECT_EQ(select.OnSelChange(combo), 0);
    EXPECT_EQ(select.nListIndex, 0);
    EXPECT_EQ(recorder.texts, std::vector<std::string>{"busy"});
}

} // namespace
