/*
 * Drives a simulated drive through its link codes and checks what its motor output does. Each test
 * gets a bank with one drive on a hand-moved clock; words go in as Modbus writes, and the output,
 * status bits and code words are read back from the drive itself. The clock stands still except in
 * advance(), whose read request makes the bank pass the elapsed time to the drive. Ramps therefore
 * need an advance() between a command and its check, while a trip is expected to show without one.
 */
#include "drivesim/drivebank.h"
#include "drivesim/linkcommands.h"
#include "drivesim/simulateddrive.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using drivesim::CodeDef;
using drivesim::registerOf;
using Command = drivesim::RunModel::Command;

constexpr int kStation = 3;

// The word is the code's starting value, with 0xFFFF and 0 as its limits, so the limits refuse
// none of the test's words.
CodeDef code(std::string name, std::uint8_t group, std::uint8_t number, std::uint16_t word) {
    return CodeDef{std::move(name), group, number, 0, 0, 1, word, 0xFFFF, 0};
}

// A drive of 50 Hz (F03) with ramps of 1 s, served by a bank on a manual clock.
class LinkCommands : public ::testing::Test {
protected:
    LinkCommands() {
        // F03 counts tenths of a hertz (500 is 50 Hz) and the ramps tenths of a second, so the
        // output moves 50 Hz per second.
        std::vector<CodeDef> codes{code("F03", 0, 3, 500), code("F07", 0, 7, 10), code("F08", 0, 8, 10),
                                   code("H30", 4, 30, 0),  code("H45", 4, 45, 0), code("S01", 7, 1, 0),
                                   code("S05", 7, 5, 0),   code("S06", 7, 6, 0),  code("S14", 7, 14, 0),
                                   code("M09", 8, 9, 0),   code("M14", 8, 14, 0), code("M16", 8, 16, 0)};
        bank_.addDrive(kStation, drivesim::SimulatedDrive(3, drivesim::CodeTable(std::move(codes))));
        bank_.setClock([this] { return now_; });
    }

    // A one-word write through the wire (function 16).
    void write(std::uint16_t reg, std::uint16_t value) {
        const std::vector<std::uint8_t> pdu{
            0x10, static_cast<std::uint8_t>(reg >> 8),   static_cast<std::uint8_t>(reg & 0xFF),  0, 1,
            2,    static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)};
        // A refusal would start with 0x90. ASSERT leaves just this helper, so a test runs on after
        // a failed write.
        ASSERT_EQ(bank_.serve(kStation, pdu).answer.front(), 0x10);
    }
    // The clock moves on by ms and the drive serves a read, which moves it on.
    void advance(int ms) {
        now_ += std::chrono::milliseconds(ms);
        const std::vector<std::uint8_t> pdu{0x03, 0, 3, 0, 1};
        ASSERT_EQ(bank_.serve(kStation, pdu).answer.front(), 0x03);
    }
    std::uint16_t word(std::uint16_t reg) {
        // 0xDEAD stands for an absent code, so a missing register fails the comparison instead of
        // throwing.
        return bank_.withDrive(kStation,
                               [reg](drivesim::SimulatedDrive& d) { return d.word(reg).value_or(0xDEAD); });
    }
    std::uint16_t status() {
        return bank_.withDrive(kStation, [](drivesim::SimulatedDrive& d) { return d.statusBits(); });
    }
    double hz() {
        return bank_.withDrive(kStation, [](drivesim::SimulatedDrive& d) { return d.runModel().outputHz(); });
    }

    drivesim::DriveBank bank_;
    std::chrono::steady_clock::time_point now_{};
};

TEST_F(LinkCommands, SourcesShowInTheStatusWordAndOnlySelectedCommandsCount) {
    struct Case {
        std::uint16_t h30;
        std::uint16_t bits;
    };
    // Bit 0 of H30 shows as 0x10 and bit 1 as 0x08, so 3 gives 0x18.
    for (const Case c : {Case{0, 0x00}, Case{1, 0x10}, Case{2, 0x08}, Case{3, 0x18}}) {
        write(drivesim::code::kH30, c.h30);
        EXPECT_EQ(status() & 0x18, c.bits) << c.h30;
    }
    // Keypad: forward at 20 Hz. Link commands while H30 = 0 change nothing.
    write(drivesim::code::kH30, 0);
    bank_.withDrive(kStation,
                    [](drivesim::SimulatedDrive& d) { d.runModel().setCommand(Command::Forward, 20); });
    write(drivesim::code::kS06, 2);
    // 3000 is 30.00 Hz. It has no effect yet but is kept: the reverse run below uses it without
    // writing S05 again.
    write(drivesim::code::kS05, 3000);
    advance(2000);
    EXPECT_DOUBLE_EQ(hz(), 20.0);
    // Run and frequency from the link: reverse at 30 Hz.
    write(drivesim::code::kH30, 3);
    write(drivesim::code::kS06, 2);
    // From +20 to -30 Hz is 50 Hz of travel, one second at these ramps; the rest is margin.
    advance(3000);
    EXPECT_DOUBLE_EQ(hz(), -30.0);
    // S01 per unit of F03, bounded by F03; the last frequency written counts.
    write(drivesim::code::kS01, 8000);
    // 8000 of 20000 parts of 50 Hz is 20 Hz.
    write(drivesim::code::kS06, 1);
    advance(3000);
    EXPECT_DOUBLE_EQ(hz(), 20.0);
    write(drivesim::code::kS05, 9000);
    advance(2000);
    EXPECT_DOUBLE_EQ(hz(), 50.0);
    // Forward and reverse bits together stop the motor.
    write(drivesim::code::kS06, 3);
    advance(2000);
    EXPECT_DOUBLE_EQ(hz(), 0.0);
    // H30 lets go: the keypad's forward at 20 Hz comes back.
    write(drivesim::code::kH30, 0);
    write(drivesim::code::kS06, 0);
    advance(2000);
    EXPECT_DOUBLE_EQ(hz(), 20.0);
}

TEST_F(LinkCommands, TripCutsTheOutputUntilReset) {
    write(drivesim::code::kH30, 3);
    write(drivesim::code::kS05, 4000);
    write(drivesim::code::kS06, 1);
    write(drivesim::code::kM14, 0x0050); // torque and current limit, as a test sets them
    advance(2000);
    EXPECT_DOUBLE_EQ(hz(), 40.0);

    write(drivesim::code::kH45, 1);
    // No time has passed since the write: a trip drops the output at once, without the ramp.
    EXPECT_DOUBLE_EQ(hz(), 0.0);
    EXPECT_EQ(word(drivesim::code::kM16), drivesim::LinkCommands::kMockAlarmCode);
    write(drivesim::code::kS06, 1);
    advance(1000);
    EXPECT_DOUBLE_EQ(hz(), 0.0);
    // The alarm bit 0x0200 joins the 0x0050 set above, and the run bits are gone.
    EXPECT_EQ(word(drivesim::code::kM14), 0x0250);
    EXPECT_EQ(status() & 1, 1);

    struct Reset {
        const char* name;
        std::uint16_t reg;
        std::uint16_t value;
    };
    for (const Reset r :
         {Reset{"S14", drivesim::code::kS14, 1}, Reset{"S06 bit 15", drivesim::code::kS06, 0x8001}}) {
        // In the first round the drive is still tripped by H45, so this also shows a later trip
        // replacing the alarm code with 4.
        bank_.withDrive(kStation, [](drivesim::SimulatedDrive& d) { d.linkCommands().trip(d, 4); });
        write(drivesim::code::kS06, 1);
        advance(1000);
        EXPECT_DOUBLE_EQ(hz(), 0.0) << r.name;
        EXPECT_EQ(word(drivesim::code::kM16), 4) << r.name;
        write(r.reg, r.value);
        // The run command is given again after the reset; H30 and the 40 Hz in S05 still hold from
        // the start of the test.
        write(drivesim::code::kS06, 1);
        advance(2000);
        EXPECT_DOUBLE_EQ(hz(), 40.0) << r.name;
        EXPECT_EQ(word(drivesim::code::kM14) & 0x0200, 0) << r.name;
        EXPECT_EQ(status() & 1, 0) << r.name;
    }
}

} // namespace
