// A drive's alarm records through trips, a reset by the link and the clearing write to H97.
#include "drivesim/alarmrecords.h"
#include "drivesim/drivebank.h"
#include "drivesim/simulateddrive.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using drivesim::CodeDef;
using drivesim::registerOf;

constexpr int kStation = 2;
constexpr std::uint8_t kM = 8, kX = 16, kZ = 17, kH = 4, kS = 7;

// Puts a single drive at station 2 and reaches it in two ways: directly through withDrive, or by a
// request through serve as a link partner would. Each test gets a fresh bank, so no records carry
// over.
class AlarmRecords : public ::testing::Test {
protected:
    AlarmRecords() {
        std::vector<CodeDef> codes;
        // Every register the tests read or set has to be listed, because setWord stores nothing
        // for a register missing from the table.
        const auto add = [&codes](std::uint8_t group, int first, int last) {
            for (int n = first; n <= last; ++n) {
                codes.push_back(CodeDef{"C" + std::to_string(group) + "." + std::to_string(n), group,
                                        static_cast<std::uint8_t>(n), 0, 0, 1, 0, 0xFFFF, 0});
            }
        };
        add(kM, 9, 9);
        add(kM, 14, 19);
        add(kM, 27, 41);
        add(kM, 72, 75);
        add(kX, 0, 35);
        add(kX, 60, 75);
        add(kZ, 0, 15);
        add(kZ, 50, 65);
        add(kH, 45, 45);
        add(kH, 97, 97);
        add(kS, 6, 6);
        bank_.addDrive(kStation, drivesim::SimulatedDrive(3, drivesim::CodeTable(std::move(codes))));
    }
    std::uint16_t word(std::uint8_t group, int number) {
        return bank_.withDrive(kStation, [&](drivesim::SimulatedDrive& d) {
            // A register missing from the table reads as 0xDEAD, so it cannot pass for a record
            // that is rightly 0.
            return d.word(registerOf(group, static_cast<std::uint8_t>(number))).value_or(0xDEAD);
        });
    }
    // Stores the word directly, without a request, to prepare values such as the output frequency
    // before a trip.
    void set(std::uint8_t group, int number, std::uint16_t value) {
        bank_.withDrive(kStation, [&](drivesim::SimulatedDrive& d) {
            (void)d.setWord(registerOf(group, static_cast<std::uint8_t>(number)), value);
        });
    }
    void trip(std::uint16_t code) {
        bank_.withDrive(kStation, [code](drivesim::SimulatedDrive& d) { d.linkCommands().trip(d, code); });
    }
    void write(std::uint8_t group, int number, std::uint16_t value) {
        const std::uint16_t reg = registerOf(group, static_cast<std::uint8_t>(number));
        // One register is written: the count is 1, two data bytes follow, and the value goes high
        // byte first, 0x8000 as 0x80, 0x00.
        const std::vector<std::uint8_t> pdu{
            0x10, static_cast<std::uint8_t>(reg >> 8),   static_cast<std::uint8_t>(reg & 0xFF),  0, 1,
            2,    static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)};
        // An exception answer would start with 0x90, the function code with its top bit set. A
        // failed ASSERT leaves only this helper, and the test goes on.
        ASSERT_EQ(bank_.serve(kStation, pdu).answer.front(), 0x10);
    }

    drivesim::DriveBank bank_;
};

TEST_F(AlarmRecords, TripsShiftTheHistoryAndTheDataAtTheAlarms) {
    set(kM, 9, 3000); // output frequency at the first trip
    trip(4);
    set(kM, 9, 1500);
    trip(17);
    // The repeated alarm must get an entry of its own, which is why M16 and M17 both hold 17 and
    // M72 counts 3.
    trip(17);

    struct Expected {
        std::uint8_t group;
        int number;
        std::uint16_t word;
    };
    // M16 to M19 list the alarms newest first. In X0 the low byte 0x11 is alarm 17, and the high
    // byte is 2 for the repeat where X5 has 1. The frequencies move on by one block per trip: X20
    // and X60 hold 1500 from the last two trips, Z0 holds 3000 from the first, and Z50 is still
    // empty.
    for (const Expected& e : std::vector<Expected>{
             {kM, 16, 17},
             {kM, 17, 17},
             {kM, 18, 4},
             {kM, 19, 0},
             {kX, 0, 0x0211},
             {kX, 5, 0x0111},
             {kX, 10, 0x0104},
             {kX, 15, 0},
             {kM, 73, 0x0311},
             {kM, 74, 17},
             {kM, 75, 4},
             {kM, 72, 3},
             {kX, 20, 1500},
             {kX, 60, 1500},
             {kZ, 0, 3000},
             {kZ, 50, 0},
             {kM, 27, 1500},
         }) {
        // The group is cast to int because a std::uint8_t would be printed as a character.
        EXPECT_EQ(word(e.group, e.number), e.word) << int(e.group) << "." << e.number;
    }
}

TEST_F(AlarmRecords, AResetClearsTheCurrentAlarmsAndH97TheRecords) {
    set(kM, 9, 2000);
    trip(4);
    // The reset goes in as a request and must clear the current alarm and its count, but neither
    // the history nor the frequency stored at the trip.
    write(kS, 6, 0x8000);
    EXPECT_EQ(word(kM, 73), 0);
    EXPECT_EQ(word(kM, 72), 0);
    EXPECT_EQ(word(kM, 16), 4) << "the history stays";
    EXPECT_EQ(word(kX, 20), 2000);

    write(kH, 97, 1);
    // One register from each sort of record: the alarm history, the X history, the data at the
    // alarm and M27.
    for (const auto& [group, number] :
         std::vector<std::pair<std::uint8_t, int>>{{kM, 16}, {kX, 0}, {kX, 20}, {kM, 27}}) {
        EXPECT_EQ(word(group, number), 0) << int(group) << "." << number;
    }
}

// The list is given newest first and must read back in that order from M16 on. Recording it in the
// order given would leave 9 in M16 instead of 17. M73 must stay 0, since past alarms are not
// active ones.
TEST_F(AlarmRecords, AStartingHistoryIsRecordedOldestFirstWithNoCurrentAlarm) {
    const std::vector<std::uint16_t> latestFirst{17, 4, 9};
    bank_.withDrive(kStation,
                    [&](drivesim::SimulatedDrive& d) { drivesim::seedAlarmHistory(d, latestFirst); });
    EXPECT_EQ(word(kM, 16), 17);
    EXPECT_EQ(word(kM, 17), 4);
    EXPECT_EQ(word(kM, 18), 9);
    EXPECT_EQ(word(kM, 73), 0);
}

} // namespace
