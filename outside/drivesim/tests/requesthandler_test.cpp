/*
 * Checks the answers a simulated drive gives to bare request bytes, with no station address,
 * checksum or bank around them. Requests go through ask() to answerRequest, which works on the
 * fixture's drive, and the tests compare whole answers byte by byte or look at the drive's words
 * afterwards. Besides the standard functions 03, 06 and 10 hex, they cover the monitor read (41),
 * the table read (42) and the raw exchange (43). Busy, alarm and run state are set on the drive
 * directly and then looked for in the answers and words.
 */
#include "drivesim/builtintables.h"
#include "drivesim/requesthandler.h"
#include "drivesim/simulateddrive.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using drivesim::registerOf;
using drivesim::SimulatedDrive;

// Group numbers, which form the high byte of a register, with the code's number in the low byte:
// F02 is 0x0002 and r67 is 0x0A43.
constexpr std::uint8_t kF = 0, kM = 8, kR = 10, kU = 250, kK = 253, kCopy = 247;

class DriveAnswers : public ::testing::Test {
protected:
    // gtest builds the fixture anew for each test, so words and flags set in one do not reach the
    // next.
    SimulatedDrive drive{3, drivesim::builtinTable(3)};

    Bytes ask(const Bytes& request) { return drivesim::answerRequest(drive, request); }

    // The count is not checked here, so a test can ask for zero or too many words.
    static Bytes readRequest(std::uint16_t reg, std::uint16_t count) {
        return {0x03, static_cast<std::uint8_t>(reg >> 8), static_cast<std::uint8_t>(reg),
                static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)};
    }
    // The high byte of the count is fixed at 0 and the byte count is a single byte, so this serves
    // up to 127 words.
    static Bytes writeRequest(std::uint16_t reg, const std::vector<std::uint16_t>& words) {
        Bytes out{0x10, static_cast<std::uint8_t>(reg >> 8),     static_cast<std::uint8_t>(reg),
                  0,    static_cast<std::uint8_t>(words.size()), static_cast<std::uint8_t>(2 * words.size())};
        for (auto w : words) {
            out.push_back(static_cast<std::uint8_t>(w >> 8));
            out.push_back(static_cast<std::uint8_t>(w));
        }
        return out;
    }
};

TEST_F(DriveAnswers, ReadsARunOfWords) {
    const Bytes answer = ask(readRequest(registerOf(kF, 2), 3));
    // F02 default 20, F03 (maximum frequency) 500, F04 40.
    EXPECT_EQ(answer, (Bytes{0x03, 6, 0, 20, 0x01, 0xF4, 0, 40}));
}

struct RefusalCase {
    const char* what;
    Bytes request;
    Bytes answer;
};

// An item takes four bytes, with the number before the group, the reverse of the order in a
// register address.
Bytes monitorOf(std::uint8_t items) {
    Bytes out{0x41, items};
    for (int i = 0; i < items; ++i) {
        out.insert(out.end(), {0x01, 0x03, static_cast<std::uint8_t>(i), kF});
    }
    return out;
}

class DriveRefuses : public DriveAnswers, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal is the function with its top bit set and then the exception code: 0x03 becomes 0x83.
TEST_P(DriveRefuses, WithException) {
    EXPECT_EQ(ask(GetParam().request), GetParam().answer) << GetParam().what;
}

// Code 1 is an unknown function, 2 an absent register and 3 a malformed request. The first run
// covers 43, 44 and 45, and F45 is absent; 126 words is one above the Modbus limit of 125. Cases
// are named by index because gtest names cannot hold the spaces of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveRefuses,
    ::testing::Values(RefusalCase{"run reaching past F44", {0x03, kF, 43, 0, 3}, {0x83, 2}},
                      RefusalCase{"absent group", {0x03, 0x30, 0, 0, 1}, {0x83, 2}},
                      RefusalCase{"zero words", {0x03, kF, 0, 0, 0}, {0x83, 3}},
                      RefusalCase{"126 words", {0x03, kF, 0, 0, 126}, {0x83, 3}},
                      RefusalCase{"run past the last register", {0x03, 0xFF, 0xFF, 0, 2}, {0x83, 2}},
                      RefusalCase{"write with a wrong byte count", {0x10, kF, 1, 0, 1, 3, 0, 1}, {0x90, 3}},
                      RefusalCase{"write to an absent code", {0x10, kF, 45, 0, 1, 2, 0, 1}, {0x90, 2}},
                      RefusalCase{"single write to an absent code", {0x06, kF, 45, 0, 1}, {0x86, 2}},
                      RefusalCase{"single write with a word too many", {0x06, kF, 1, 0, 1, 0}, {0x86, 3}},
                      RefusalCase{"monitor with 22 items", monitorOf(22), {0xC1, 3}},
                      RefusalCase{"monitor with a short item list", {0x41, 1, 0x01, 0x03, 1}, {0xC1, 3}},
                      RefusalCase{"table read of 6 entries", {0x42, 6, 0, kF}, {0xC2, 3}},
                      RefusalCase{"table read past number 255", {0x42, 2, 255, kF}, {0xC2, 3}},
                      RefusalCase{"raw exchange of no bytes", {0x43, 0}, {0xC3, 3}},
                      RefusalCase{"unknown function", {0x11}, {0x91, 1}}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST_F(DriveAnswers, WritesAllOrNothing) {
    EXPECT_EQ(ask(writeRequest(registerOf(kF, 1), {7, 8})), (Bytes{0x10, kF, 1, 0, 2}));
    EXPECT_EQ(drive.word(registerOf(kF, 1)), 7);
    EXPECT_EQ(drive.word(registerOf(kF, 2)), 8);
    // F44 exists, F45 does not: F44 keeps its word.
    EXPECT_EQ(ask(writeRequest(registerOf(kF, 44), {1, 2})), (Bytes{0x90, 2}));
    // The whole run is checked before the first word is stored; otherwise F44 would now read 1.
    EXPECT_EQ(drive.word(registerOf(kF, 44)), 440);
}

TEST_F(DriveAnswers, BusyDriveRefusesWritesAndShowsItsBusyBit) {
    drive.setBusy(true);
    // Exception 6 is the Modbus code for a busy server. Both write functions must give it and
    // leave F01 at its default 10.
    EXPECT_EQ(ask(writeRequest(registerOf(kF, 1), {7})), (Bytes{0x90, 6}));
    EXPECT_EQ(ask(Bytes{0x06, kF, 1, 0, 7}), (Bytes{0x86, 6}));
    EXPECT_EQ(drive.word(registerOf(kF, 1)), 10);
    EXPECT_EQ(drive.word(registerOf(kR, 67)), drivesim::kStatusBusy);
    // Reads still answer; the monitor answer carries the busy bit in its status word.
    EXPECT_EQ(ask(readRequest(registerOf(kF, 1), 1)), (Bytes{0x03, 2, 0, 10}));
    // A monitor read of no items still answers with the two-byte status word, which makes it the
    // shortest way to see the flags.
    EXPECT_EQ(ask(Bytes{0x41, 0}), (Bytes{0x41, 2, 0, 4}));
    drive.setBusy(false);
    EXPECT_EQ(drive.word(registerOf(kR, 67)), 0);
}

TEST_F(DriveAnswers, AlarmShowsInTheStatusWordOfMonitorAnswersOnly) {
    drive.setAlarm(true);
    EXPECT_EQ(ask(Bytes{0x41, 0}), (Bytes{0x41, 2, 0, 1}));
    drive.setBusy(true);
    // The flags add up: alarm 1 and busy 4 make 5.
    EXPECT_EQ(ask(Bytes{0x41, 0}), (Bytes{0x41, 2, 0, 5}));
    // An alarm does not refuse writes.
    drive.setBusy(false);
    EXPECT_EQ(ask(writeRequest(registerOf(kF, 1), {7})), (Bytes{0x10, kF, 1, 0, 1}));
    drive.setAlarm(false);
    EXPECT_EQ(ask(Bytes{0x41, 0}), (Bytes{0x41, 2, 0, 0}));
}

TEST_F(DriveAnswers, RunStateShowsInM14) {
    drive.setRunState(SimulatedDrive::RunState::Forward);
    EXPECT_EQ(drive.word(drivesim::code::kM14), 1);
    drive.setRunState(SimulatedDrive::RunState::Reverse);
    EXPECT_EQ(drive.word(drivesim::code::kM14), 2);
    drive.setRunState(SimulatedDrive::RunState::Stopped);
    EXPECT_EQ(drive.word(drivesim::code::kM14), 0);
}

TEST_F(DriveAnswers, MonitorReadAnswersEveryItemWithItsState) {
    // M23, u98, an absent code, and an item of another kind.
    const Bytes answer =
        ask(Bytes{0x41, 4, 0x01, 0x03, 23, kM, 0x01, 0x03, 98, kU, 0x01, 0x03, 99, kK, 0x02, 0x03, 50, kK});
    // 18 bytes are the status word and four items of four bytes. An item found gives 0x0080 and
    // then its word, 0x2004 for M23 and 9 for u98. The absent code and the other kind give four
    // zeroes and do not fail the request.
    EXPECT_EQ(answer, (Bytes{0x41, 18, 0, 0, 0, 0x80, 0x20, 0x04, 0, 0x80, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(DriveAnswers, TableReadGivesEntriesAndZeroesForAbsentCodes) {
    const Bytes answer = ask(Bytes{0x42, 2, 44, kF});
    // Function and count, the status word, then two entries of 14 bytes.
    ASSERT_EQ(answer.size(), 2u + 2 + 28);
    EXPECT_EQ(answer[1], 30);
    // F44: visible, writable also while running, unit 0, attribute 4, default 440, limits 1440 and 0.
    const Bytes f44(answer.begin() + 4, answer.begin() + 18);
    // Entries have the low byte first, unlike register words: 0xB8, 0x01 is 440 and 0xA0, 0x05 is
    // 1440.
    EXPECT_EQ(f44, (Bytes{0x05, 0x01, 0x00, 0x00, 0x00, 0x00, 4, 0, 0xB8, 0x01, 0xA0, 0x05, 0x00, 0x00}));
    EXPECT_EQ(Bytes(answer.begin() + 18, answer.end()), Bytes(14, 0));
}

TEST_F(DriveAnswers, CopyTargetFlagsLiveAtGroup247) {
    EXPECT_EQ(ask(writeRequest(registerOf(kCopy, 0), {1, 0x00FF, 0x8000})), (Bytes{0x10, kCopy, 0, 0, 3}));
    EXPECT_EQ(ask(readRequest(registerOf(kCopy, 1), 2)), (Bytes{0x03, 4, 0x00, 0xFF, 0x80, 0x00}));
    // Numbers 0 to 99 exist in this group, and a flag word not yet written reads 0.
    EXPECT_EQ(ask(readRequest(registerOf(kCopy, 99), 1)), (Bytes{0x03, 2, 0, 0}));
    EXPECT_EQ(ask(readRequest(registerOf(kCopy, 100), 1)), (Bytes{0x83, 2}));
}

TEST_F(DriveAnswers, RawExchangeIsALoopback) {
    // Three bytes precede the echo, so 3 bytes sent give a count of 6.
    EXPECT_EQ(ask(Bytes{0x43, 3, 'a', 'b', 'c'}), (Bytes{0x43, 6, 0, 3, 0, 'a', 'b', 'c'}));
    Bytes longest{0x43, 250};
    longest.resize(252, 0x5A);
    const Bytes answer = ask(longest);
    ASSERT_EQ(answer.size(), 2u + 250);
    EXPECT_EQ(answer[1], 250);
    // The answer's byte count stops at 250 and its three leading bytes use part of that, so 247 of
    // the 250 bytes come back.
    EXPECT_EQ(answer[3], 247);
}

TEST_F(DriveAnswers, NewTableResetsWordsAndKeepsState) {
    drive.setBusy(true);
    ASSERT_TRUE(drive.setWord(registerOf(kF, 1), 1234));
    drive.loadTable(drivesim::CodeTable({drivesim::CodeDef{"F01", kF, 1, 5, 0, 1, 77, 100, 0},
                                         drivesim::CodeDef{"r67", kR, 67, 0, 0, 1, 0, 0xFFFF, 0}}));
    EXPECT_EQ(drive.word(registerOf(kF, 1)), 77);
    EXPECT_FALSE(drive.has(registerOf(kF, 2)));
    // The new table gives r67 the word 0, yet it reads busy: the state lives in the drive, not in
    // the table.
    EXPECT_EQ(drive.word(registerOf(kR, 67)), drivesim::kStatusBusy);
}

TEST(BuiltinTables, TypeWordNamesTheSeries) {
    EXPECT_EQ(drivesim::typeWordOf(3), 0x2004);
    EXPECT_EQ(drivesim::typeWordOf(2), 0x4004);
    EXPECT_EQ(drivesim::typeWordOf(0), 0x5004);
    const SimulatedDrive drive(2, drivesim::builtinTable(2));
    // M23 and u96 both carry the type word of the table the drive was built with.
    EXPECT_EQ(drive.word(drivesim::code::kM23), 0x4004);
    EXPECT_EQ(drive.word(registerOf(kU, 96)), 0x4004);
    EXPECT_FALSE(drivesim::hasBuiltinTable(21));
}

} // namespace
