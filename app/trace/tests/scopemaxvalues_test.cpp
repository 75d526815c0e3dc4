// The scaling value of each traced drive and the inverter type of a connection row, read from the
// link library's simulated drive and from a drive on a pseudo-terminal.
#include "linktest/drive_line.h"
#include "trace/scope/scopecommon.h"
#include "tracefixture.h"

#include <gtest/gtest.h>

namespace {

using namespace drovane;
using linktest::DriveLine;
using linktest::Line;

constexpr int kN = 251; // wire group of n03, the scaling code

// Every TEST_P of this fixture runs once per Line value. The request asks for code n03 in format
// 3, so a drive word counts tenths of a hertz.
class ScopeDrive : public ::testing::TestWithParam<Line> {
protected:
    ScopeDrive() : line_(GetParam(), folder_) {
        request_.maxFrequencyFormat = 3; // 0.1 Hz
        request_.maxFrequencyCode = kN;
        request_.maxFrequencyNo = 3;
        settings_.nAnalogCount = 3;
        // Connection row per channel. The failure message quotes this row, not the station number
        // or the channel.
        settings_.nStationRow = {7, 7, 8, 0, 0, 0, 0, 0};
    }

    // Declaration order matters: line_ is constructed from folder_, and scope_ from a sink of
    // recorder_, so both sources must stay above their users.
    testsupport::ProgramFolder folder_;
    DriveLine line_;
    tracetest::TraceLanguage language_;
    tracetest::MessageRecorder recorder_;
    CScopeCommon scope_{recorder_.sink()};
    TraceRequest request_;
    TraceSettings settings_;
};

TEST_P(ScopeDrive, ReadsEachStationOnceAndFillsTheSlotsNotInUse) {
    line_.setWord(kN, 3, 600);
    // The request counter runs on from the line's start, so the test compares a difference and not
    // the total.
    const std::size_t before = line_.requests();
    request_.stations = {line_.station(), line_.station(), line_.station(), 0, 0, 0, 0, 0};
    // Two channels in use leave slots 2 and 3 without a reading of their own, yet they must also
    // hold 60.0 (word 600 in tenths).
    settings_.nAnalogCount = 2;
    EXPECT_EQ(scope_.ReadMaxValues(request_, settings_, true), 0);
    EXPECT_EQ(request_.maxValues, (std::array<double, 4>{60.0, 60.0, 60.0, 60.0}));
    EXPECT_EQ(line_.requests() - before, 1u) << "two channels of one station: one read";
    EXPECT_TRUE(recorder_.texts.empty());
}

TEST_P(ScopeDrive, AFailedReadNamesTheChannelsConnectionRow) {
    request_.stations = {line_.station(), 0, 0, 0, 0, 0, 0, 0};
    settings_.nStationRow[0] = 7;
    // The drive answers the scaling read with an exception, which must surface as -1 and exactly
    // one message.
    line_.addFault(drivesim::FaultKind::ExceptionAnswer, rtu::wire::Exception::IllegalAddress);
    EXPECT_EQ(scope_.ReadMaxValues(request_, settings_, true), -1);
    EXPECT_EQ(recorder_.texts, (std::vector<std::string>{"scaling of row 7 failed"}));
}

TEST_P(ScopeDrive, TheInverterTypeOfARowComesFromItsDrive) {
    // Rows count from 1, so this one-drive file fills row 1. Rows 2 and 40 both give -1 and one
    // message each.
    folder_.write("KORV.CST", linktest::connectionFileOf(line_.station()));
    EXPECT_EQ(scope_.GetRowInvType(1), 3);
    EXPECT_EQ(scope_.GetRowInvType(2), -1) << "a row without a station";
    EXPECT_EQ(scope_.GetRowInvType(40), -1);
    EXPECT_EQ(recorder_.texts, (std::vector<std::string>{"type of row 2 unknown", "type of row 40 unknown"}));
}

INSTANTIATE_TEST_SUITE_P(Lines, ScopeDrive, ::testing::Values(Line::Simulator, Line::PseudoTerminal),
                         ::testing::PrintToStringParamName());

TEST(ScopeMaxValues, StatusEightHasItsOwnMessageAndOnlyTheFirstChannelIsReadWhenAsked) {
    tracetest::TraceLanguage language;
    tracetest::MessageRecorder recorder;
    CScopeCommon scope(recorder.sink());
    std::vector<int> stations;
    // The code reader stands in for the link, so no drive is needed; it logs each station asked,
    // in order.
    scope.setCodeReader([&](int station, int number, int group, short* value, short*) {
        EXPECT_EQ(number, 3);
        EXPECT_EQ(group, kN);
        stations.push_back(station);
        *value = 500;
        // Station 9 fails with -78, which has to come out as the message "status 8". The other
        // stations return 0 for success.
        return station == 9 ? -78 : 0;
    });
    TraceRequest request;
    request.maxFrequencyFormat = 3;
    request.maxFrequencyCode = kN;
    request.maxFrequencyNo = 3;
    request.stations = {4, 5, 9, 0, 0, 0, 0, 0};
    TraceSettings settings;
    settings.nAnalogCount = 4;

    // With false, one read of station 4 supplies all four slots: 500 in tenths is 50.0.
    EXPECT_EQ(scope.ReadMaxValues(request, settings, false), 0);
    EXPECT_EQ(stations, (std::vector<int>{4}));
    EXPECT_EQ(request.maxValues, (std::array<double, 4>{50.0, 50.0, 50.0, 50.0}));

    // The list still holds the 4 of the first call, so this call adds 4, 5 and 9. The fourth
    // channel's station 0 is never asked.
    EXPECT_EQ(scope.ReadMaxValues(request, settings, true), -1);
    EXPECT_EQ(stations, (std::vector<int>{4, 4, 5, 9}));
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"status 8"}));

    // Digital channels alone need no scaling value.
    settings.nAnalogCount = 0;
    // Emptied so that a single read by the next call would show.
    stations.clear();
    EXPECT_EQ(scope.ReadMaxValues(request, settings, true), 0);
    EXPECT_TRUE(stations.empty());
}

} // namespace
