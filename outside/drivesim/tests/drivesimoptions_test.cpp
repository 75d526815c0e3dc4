/*
 * Hands argument lists straight to the drive simulator's option parser and checks what comes back,
 * with no program started and no port opened. An accepted list fills `options`; a refused one
 * leaves it empty and puts a message in `error`, while `help` is a flag of its own. The tests
 * share no state, so each list has to be complete in itself, down to the station it serves.
 * Accepted and refused lists together mark the limits of a setting, so a changed limit usually
 * touches both.
 */
#include "drivesimoptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using drivesim::ServedStation;

// Lets a test write its arguments as a braced list. The vector is gone when this returns, but the
// views in it point at string literals, which last as long as the program.
drivesim::ParsedOptions parse(std::vector<std::string_view> args) {
    return drivesim::parseDriveSimOptions(args);
}

TEST(DriveSimOptions, StationsWithKindsAndLineSettings) {
    // A bare "1" gets model kind 3, while "7:0" and "247:6" name theirs. 247 and 6 are the highest
    // accepted values: 248 and "1:7" are among the refused lists below.
    const auto parsed = parse({"--device", "/dev/ttyUSB1", "--baud", "9600", "--parity", "O", "--stop-bits",
                               "2", "--pace", "--table", "/data/K4100.fpb", "1", "7:0", "247:6"});
    // Has to be an ASSERT, since the next line dereferences the options; the parser's message then
    // explains the failure.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const auto& o = *parsed.options;
    EXPECT_EQ(o.device, "/dev/ttyUSB1");
    EXPECT_EQ(o.baud, 9600);
    EXPECT_EQ(o.parity, 'O');
    EXPECT_EQ(o.stopBits, 2);
    EXPECT_TRUE(o.pace);
    EXPECT_EQ(o.table, "/data/K4100.fpb");
    EXPECT_EQ(o.stations, (std::vector<ServedStation>{{1, 3}, {7, 0}, {247, 6}}));
}

TEST(DriveSimOptions, DefaultsToAPseudoTerminalAt38400) {
    const auto parsed = parse({"--link", "/tmp/x", "3"});
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->device.empty());
    EXPECT_EQ(parsed.options->link, "/tmp/x");
    EXPECT_EQ(parsed.options->baud, 38400);
    EXPECT_FALSE(parsed.options->pace);
    EXPECT_TRUE(parsed.options->table.empty()) << "each model kind's own table file";
    EXPECT_EQ(parsed.options->tuningStepMs, 1000);
    EXPECT_EQ(parsed.options->tuningFail, 0);
    // Both values sit at a limit: a step of 0 is accepted where -1 is refused, and 5 is accepted
    // where 6 is refused.
    const auto tuning = parse({"--tuning-step", "0", "--tuning-fail", "5", "3"});
    ASSERT_TRUE(tuning.options) << tuning.error;
    EXPECT_EQ(tuning.options->tuningStepMs, 0);
    EXPECT_EQ(tuning.options->tuningFail, 5);
}

TEST(DriveSimOptions, RefusesWhatCannotBeServed) {
    // The lists with a value to refuse otherwise hold a valid station 1, so that value alone can
    // cause the refusal. Options that name a station, such as "2:30", are also refused when that
    // station isn't served.
    const std::vector<std::vector<std::string_view>> bad{{},
                                                         {"0"},
                                                         {"248"},
                                                         {"256"},
                                                         {"1:7"},
                                                         {"1:x"},
                                                         {"1", "1"},
                                                         {"--baud"},
                                                         {"1", "--table"},
                                                         {"--baud", "57600", "1"},
                                                         {"--parity", "X", "1"},
                                                         {"--frobnicate", "1"},
                                                         {"--stop-bits", "3", "1"},
                                                         {"--device", "/dev/ttyS0", "--link", "/tmp/x", "1"},
                                                         {"--run", "2:30", "1"},
                                                         {"--run", "1", "1"},
                                                         {"--run", "1:fast", "1"},
                                                         {"--run", "1:401", "1"},
                                                         {"--inputs", "1:-1", "1"},
                                                         {"--inputs", "3:1", "1"},
                                                         {"--busy", "2", "1"},
                                                         {"--silent", "x", "1"},
                                                         {"--slow", "1:0", "1"},
                                                         {"--slow", "1", "1"},
                                                         {"--tuning-step", "-1", "1"},
                                                         {"--tuning-fail", "6", "1"},
                                                         {"--tuning-fail", "0", "1"},
                                                         {"--alarm", "1:0", "1"},
                                                         {"--alarm", "1:256", "1"},
                                                         {"--alarm", "2:4", "1"},
                                                         {"--history", "1:", "1"},
                                                         {"--history", "1:3,", "1"},
                                                         {"--history", "1:3,0", "1"},
                                                         {"--history", "1:1,2,3,4,5", "1"},
                                                         {"--history", "2:3", "1"}};
    for (const auto& args : bad) {
        const auto parsed = parse(args);
        EXPECT_FALSE(parsed.options) << (args.empty() ? "(nothing)" : args[0]);
        EXPECT_FALSE(parsed.error.empty());
    }
    // Asking for help needs no station, though the empty list above is refused.
    EXPECT_TRUE(parse({"--help"}).help);
}

TEST(DriveSimOptions, RunsAndInputsOfServedStations) {
    const auto parsed =
        parse({"1", "2:2", "--run", "1:30", "--run", "2:-15", "--inputs", "1:5", "--alarm", "2:4"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    // A repeated option adds an entry in the order given, and the sign is kept: "2:-15" becomes
    // -15.0.
    EXPECT_EQ(parsed.options->runs, (std::vector<drivesim::StationRun>{{1, 30.0}, {2, -15.0}}));
    EXPECT_EQ(parsed.options->inputs, (std::vector<drivesim::StationInputs>{{1, 5}}));
    EXPECT_EQ(parsed.options->alarms, (std::vector<drivesim::StationAlarm>{{2, 4}}));
    const auto history = parse({"1", "--history", "1:17,4,4"});
    ASSERT_TRUE(history.options) << history.error;
    // The codes keep their order and their repeats, so 17,4,4 stays three entries.
    EXPECT_EQ(history.options->histories, (std::vector<drivesim::StationHistory>{{1, {17, 4, 4}}}));
}

TEST(DriveSimOptions, BusySlowAndSilentStations) {
    // Station 2 is both slow and silent: one setting doesn't displace the other.
    const auto parsed = parse({"1", "2", "--busy", "1", "--slow", "2:250", "--silent", "2"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->busy, std::vector<int>{1});
    EXPECT_EQ(parsed.options->slow, (std::vector<drivesim::StationDelay>{{2, 250}}));
    EXPECT_EQ(parsed.options->silent, std::vector<int>{2});
}

} // namespace
