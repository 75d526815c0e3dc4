/*
 * Checks the motor model behind a simulated drive: how the output follows a command along the
 * ramps, and which code words the model writes back into the drive. Most tests hold a RunModel of
 * their own, set a command and call advance() with a time and the drive, which supplies the
 * settings and receives the words. The last test leaves this to the bank, which moves the drive's
 * own model on by its clock when a request is served. The output is signed, negative in reverse,
 * while the frequency word M09 has no sign.
 */
#include "drivesim/drivebank.h"
#include "drivesim/runmodel.h"
#include "drivesim/simulateddrive.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using drivesim::CodeDef;
using drivesim::registerOf;
using drivesim::RunModel;
using std::chrono::milliseconds;
using Command = RunModel::Command;

constexpr std::uint8_t kF = 0;
constexpr std::uint8_t kE = 1;
constexpr std::uint8_t kM = 8;
constexpr std::uint8_t kW = 15;

CodeDef code(std::string name, std::uint8_t group, std::uint8_t number, std::uint16_t word) {
    return CodeDef{std::move(name), group, number, 0, 0, 1, word, 0xFFFF, 0};
}

// A drive with F03 60 Hz, F07 10 s, F08 20 s, Y1 "running", Y2 "frequency arrival" inverted, relay 30
// "alarm" and Y3 "ready".
drivesim::SimulatedDrive makeDrive(bool withRamps = true) {
    // Adding 1000 to a terminal's function inverts it, so 1001 is function 1 inverted.
    std::vector<CodeDef> codes{code("F03", kF, 3, 600), code("E20", kE, 20, 0),  code("E21", kE, 21, 1001),
                               code("E22", kE, 22, 10), code("E27", kE, 27, 99), code("M09", kM, 9, 0),
                               code("M14", kM, 14, 0),  code("W40", kW, 40, 0),  code("W41", kW, 41, 0)};
    if (withRamps) {
        codes.push_back(code("F07", kF, 7, 100));
        codes.push_back(code("F08", kF, 8, 200));
    }
    return drivesim::SimulatedDrive(3, drivesim::CodeTable(std::move(codes)));
}

std::uint16_t word(const drivesim::SimulatedDrive& drive, std::uint8_t group, std::uint8_t number) {
    // An absent code reads 0xDEAD, which none of the expected words equal.
    return drive.word(registerOf(group, number)).value_or(0xDEAD);
}

struct Step {
    Command command;
    double setpoint;
    int ms;
    double hz;         // output afterwards
    // Bit 0 is forward, 1 reverse, 3 output present, 7 accelerating and 8 decelerating.
    std::uint16_t m14; // bits 0, 1, 3, 7, 8
    // Bits 0 and 1 show forward and reverse, and the inputs start at bit 2: 0b101 becomes 0b10100.
    std::uint16_t w40; // with X1 and X3 set
    std::uint16_t w41;
};

TEST(RunModel, RampsStopsAndReversesWithTheTerminalsFollowing) {
    auto drive = makeDrive();
    RunModel model;
    model.setInputs(0b101);
    // 60 Hz in 10 s up, in 20 s down.
    const std::vector<Step> steps{
        {Command::Stop, 0, 100, 0.0, 0x0000, 0b10100, 0x006},
        {Command::Forward, 30, 2000, 12.0, 0x0089, 0b10101, 0x007},
        {Command::Forward, 30, 5000, 30.0, 0x0089, 0b10101, 0x005},
        {Command::Forward, 30, 1000, 30.0, 0x0009, 0b10101, 0x005},
        {Command::Forward, 90, 60000, 60.0, 0x0089, 0b10101, 0x005},
        {Command::Stop, 0, 10000, 30.0, 0x0108, 0b10100, 0x007},
        {Command::Reverse, 20, 10000, 0.0, 0x0102, 0b10110, 0x006},
        {Command::Reverse, 20, 2000, -12.0, 0x008A, 0b10110, 0x007},
        {Command::Reverse, 20, 60000, -20.0, 0x008A, 0b10110, 0x005},
    };
    // The model is not reset between steps, so their order matters. It rises 6 Hz and falls 3 Hz
    // per second: 2 s give 12 Hz, and 10 s of stopping take 60 Hz to 30. The set 90 Hz ends at
    // F03's 60. Reverse first runs 30 Hz down to zero within its 10 s, and from there 2 s give -12
    // Hz.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        model.setCommand(s.command, s.setpoint);
        model.advance(milliseconds(s.ms), drive);
        EXPECT_NEAR(model.outputHz(), s.hz, 1e-9);
        // M09 counts hundredths of a hertz; adding 0.5 rounds instead of cutting off.
        EXPECT_EQ(word(drive, kM, 9), static_cast<std::uint16_t>(std::abs(s.hz) * 100 + 0.5));
        EXPECT_EQ(word(drive, kM, 14), s.m14);
        EXPECT_EQ(word(drive, kW, 40), s.w40);
        EXPECT_EQ(word(drive, kW, 41), s.w41);
    }
}

TEST(RunModel, WithoutRampCodesRuns50HzInFiveSecondsAndAnAlarmSwitchesTheRelay) {
    auto drive = makeDrive(false);
    RunModel model;
    model.setCommand(Command::Forward, 50);
    model.advance(milliseconds(1000), drive);
    EXPECT_NEAR(model.outputHz(), 10.0, 1e-9);
    drive.setAlarm(true);
    // Advancing by no time leaves the output alone but writes the words again, so the alarm
    // reaches the terminals.
    model.advance(milliseconds(0), drive);
    EXPECT_EQ(word(drive, kW, 41) & 0x0104, 0x0100) << "relay 30 on, Y3 ready off";
}

// The shipped tables code F03 by the scale n03 and the ramps in hundredths of a second (or whole seconds
// above 60000).
TEST(RunModel, SettingsFollowTheCodingOfTheirAttribute) {
    struct Case {
        std::uint16_t n03;
        std::uint16_t f03;
        std::uint16_t f07;
        double hzAfter3s;
    };
    // The first two cases both mean 50 Hz and 6.00 s, so 3 s give half, 25 Hz. In the third, 60010
    // means 10 s, and 3 s of 10 s towards 60 Hz give 18 Hz.
    for (const Case& c :
         {Case{400, 5000, 600, 25.0}, Case{1000, 500, 600, 25.0}, Case{400, 6000, 60010, 18.0}}) {
        CodeDef f03 = code("F03", kF, 3, c.f03);
        // The attribute selects the coding; with the helper's attribute 1 these words would be
        // read in tenths.
        f03.attribute = 22;
        CodeDef f07 = code("F07", kF, 7, c.f07);
        f07.attribute = 11;
        drivesim::SimulatedDrive drive(
            3, drivesim::CodeTable({f03, f07, code("n03", 251, 3, c.n03), code("M09", kM, 9, 0)}));
        RunModel model;
        model.setCommand(Command::Forward, 50);
        model.advance(milliseconds(3000), drive);
        EXPECT_NEAR(model.outputHz(), c.hzAfter3s, 1e-9) << "F03 " << c.f03 << ", F07 " << c.f07;
    }
}

// What a monitor reads of the motor as it starts, runs, stops and starts again.
TEST(RunModel, DerivedWordsFollowTheMotorAndTheCountersAddUp) {
    constexpr std::uint8_t kU = 250;
    std::vector<CodeDef> codes{
        code("F03", kF, 3, 600), code("F07", kF, 7, 100), code("F08", kF, 8, 200), code("M14", kM, 14, 0),
        code("M15", kM, 15, 0),  code("M24", kM, 24, 0),  code("M53", kM, 53, 0),  code("M61", kM, 61, 0),
        code("W02", kW, 2, 0),   code("W05", kW, 5, 0),   code("W06", kW, 6, 0),   code("W08", kW, 8, 0),
        code("W25", kW, 25, 0),  code("W40", kW, 40, 0),  code("W41", kW, 41, 0),  code("W65", kW, 65, 0),
        code("W67", kW, 67, 0),  code("W68", kW, 68, 0),  code("W71", kW, 71, 0),  code("W83", kW, 83, 0),
        code("E20", kE, 20, 0),  code("u98", kU, 98, 9)};
    drivesim::SimulatedDrive drive(3, drivesim::CodeTable(std::move(codes)));
    // The table gives 0 for both words, and no model has run yet: the drive fills them in itself
    // when it is built.
    EXPECT_EQ(word(drive, kW, 83), 2105) << "a version from power-on";
    EXPECT_EQ(word(drive, kM, 24), 9) << "the capacity code follows u98";

    RunModel model;
    model.setInputs(0b1);
    model.setCommand(Command::Forward, 30);
    model.advance(milliseconds(4000), drive); // 24 Hz, accelerating
    const std::uint16_t accelerating = word(drive, kW, 5);
    EXPECT_EQ(word(drive, kW, 2), 3000);
    // 24 Hz x 30 is 720 r/min. The voltage below is 24/60 of 400 V, 160.0 V in tenths.
    EXPECT_EQ(word(drive, kW, 8), 720) << "4 poles: 30 r/min per Hz";
    EXPECT_EQ(word(drive, kW, 6), 1600) << "400 V at 60 Hz";
    EXPECT_EQ(word(drive, kM, 53), word(drive, kW, 40));
    // Bit 0 is the forward command and bit 2 the first input, set above.
    EXPECT_EQ(word(drive, kM, 53), 0b101);
    EXPECT_EQ(word(drive, kM, 15), word(drive, kW, 41));
    EXPECT_EQ(word(drive, kM, 15), 1) << "Y1 running";
    // 30 Hz is reached after one of the two seconds. The output still moved during this call, so
    // the current keeps its acceleration share.
    model.advance(milliseconds(2000), drive); // reaches 30 Hz
    const std::uint16_t peak = word(drive, kW, 5);
    EXPECT_GT(peak, accelerating);
    model.advance(milliseconds(1000), drive); // steady
    EXPECT_LT(word(drive, kW, 5), accelerating) << "the acceleration bump is gone";
    // W71 holds the highest current seen, although the present one has fallen.
    EXPECT_EQ(word(drive, kW, 71), peak) << "peak current";
    EXPECT_NEAR(word(drive, kW, 68), 540, 6);
    const std::uint16_t warm = word(drive, kM, 61);
    model.advance(milliseconds(3600 * 1000), drive);
    EXPECT_GT(word(drive, kM, 61), warm) << "the heat sink warms while it runs";
    // W67 counts whole hours: the 7 s run before add nothing visible.
    EXPECT_EQ(word(drive, kW, 67), 1) << "an hour of running";
    EXPECT_GT(word(drive, kW, 25), 0);
    EXPECT_EQ(word(drive, kW, 65), 1);

    model.setCommand(Command::Stop, 0);
    model.advance(milliseconds(60000), drive);
    EXPECT_EQ(word(drive, kW, 5), 0);
    EXPECT_EQ(word(drive, kW, 67), 1) << "standing still is not run time";
    model.setCommand(Command::Reverse, 10);
    model.advance(milliseconds(100), drive);
    // The count goes up when the motor starts from standstill, whichever the direction.
    EXPECT_EQ(word(drive, kW, 65), 2) << "a second startup";
}

TEST(RunModel, TheBankMovesTheDriveOnByItsClockWhenItServesARequest) {
    drivesim::DriveBank bank;
    auto now = std::chrono::steady_clock::time_point{};
    bank.setClock([&now] { return now; });
    bank.addDrive(1, makeDrive());
    const std::vector<std::uint8_t> readM09{0x03, static_cast<std::uint8_t>(registerOf(kM, 9) >> 8),
                                            static_cast<std::uint8_t>(registerOf(kM, 9) & 0xFF), 0, 1};
    const auto served = [&] {
        const auto answer = bank.serve(1, readM09).answer;
        // A refusal has two bytes instead of four and comes back as -1, which no frequency word
        // can equal.
        return answer.size() == 4 ? answer[2] << 8 | answer[3] : -1;
    };
    // The first request also gives the bank its starting time for this station.
    EXPECT_EQ(served(), 0) << "nobody runs it: the words stay";
    bank.withDrive(1, [](drivesim::SimulatedDrive& d) { d.runModel().setCommand(Command::Forward, 30); });
    now += milliseconds(2500);
    // 2.5 s at 6 Hz per second is 15.00 Hz; 2 s more make 27.00, and the last wait ends at the set
    // 30.00.
    EXPECT_EQ(served(), 1500) << "moved on by the time since the station's last request";
    now += milliseconds(2000);
    EXPECT_EQ(served(), 2700);
    now += milliseconds(60000);
    EXPECT_EQ(served(), 3000);
}

} // namespace
