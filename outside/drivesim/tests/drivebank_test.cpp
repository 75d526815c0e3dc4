/*
 * Checks how a bank of two drives serves raw requests and how fault rules change the outcome. A
 * request starts with its function byte, and the station is passed separately. Most tests add a
 * rule for station 1 and then send one request that touches its registers and one that does not,
 * so a rule that hits too much fails as surely as one that never hits.
 */
#include "drivesim/builtintables.h"
#include "drivesim/drivebank.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using drivesim::FaultKind;
using drivesim::FaultRule;
using drivesim::registerOf;

const Bytes kReadF01{0x03, 0, 1, 0, 1};  // F01
const Bytes kReadF20{0x03, 0, 20, 0, 2}; // F20..F21
const Bytes kRaw{0x43, 1, 'x'};

// Stations 1 and 2 hold drives of different model kinds, and no other station has one. The bank is
// built anew for each test, so rules and the request count do not carry over.
class Bank : public ::testing::Test {
protected:
    Bank() {
        bank.addDrive(1, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
        bank.addDrive(2, drivesim::SimulatedDrive(0, drivesim::builtinTable(0)));
    }
    drivesim::DriveBank bank;
};

TEST_F(Bank, StationWithoutDriveAnswersNothing) {
    EXPECT_EQ(bank.serve(9, kReadF01).fault, FaultKind::NoAnswer);
    // A request to an empty station is not counted, which is why the count is still 1 after the
    // next one.
    EXPECT_EQ(bank.requestCount(), 0u);
    EXPECT_EQ(bank.serve(1, kReadF01).answer, (Bytes{0x03, 2, 0, 10}));
    EXPECT_EQ(bank.requestCount(), 1u);
}

struct FaultCase {
    const char* what;
    FaultRule rule;
    FaultKind fault;
    std::optional<Bytes> answer; // nullopt: the drive's own answer
};

class BankFault : public Bank, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BankFault, HitsItsStationAndRangeOnly) {
    const FaultCase& c = GetParam();
    bank.addFault(c.rule);
    const drivesim::Served hit = bank.serve(1, kReadF20);
    EXPECT_EQ(hit.fault, c.fault) << c.what;
    // Late and corrupt faults are reported in fault while the answer keeps the drive's own bytes:
    // four data bytes holding 200 for F20 and 210 for F21.
    EXPECT_EQ(hit.answer, c.answer.value_or(Bytes{0x03, 4, 0, 200, 0, 210})) << c.what;
    // Another range and another station are served as usual.
    EXPECT_EQ(bank.serve(1, kReadF01).fault, FaultKind::None) << c.what;
    EXPECT_EQ(bank.serve(2, kReadF20).answer, (Bytes{0x03, 4, 0, 200, 0, 210})) << c.what;
}

FaultRule rule(FaultKind kind) {
    FaultRule r;
    r.station = 1;
    // The range starts at F21, so kReadF20 overlaps it with its second register only. That is
    // enough for a hit, while F01 lies outside.
    r.firstRegister = registerOf(0, 21);
    r.lastRegister = registerOf(0, 30);
    r.kind = kind;
    return r;
}

FaultRule lateRule() {
    FaultRule r = rule(FaultKind::LateAnswer);
    r.delay = std::chrono::milliseconds(150);
    return r;
}

// Exceptions show up in the answer and not in fault, which stays None. Function 0x03 with its top
// bit set gives 0x83, followed by code 2; the busy rule gives code 6 in the same way.
FaultRule exceptionRule() {
    FaultRule r = rule(FaultKind::ExceptionAnswer);
    r.exception = rtu::wire::Exception::IllegalAddress;
    return r;
}

// Cases are named by index because texts such as "no answer" contain a space, which a test name
// may not have.
INSTANTIATE_TEST_SUITE_P(
    Cases, BankFault,
    ::testing::Values(FaultCase{"no answer", rule(FaultKind::NoAnswer), FaultKind::NoAnswer, Bytes{}},
                      FaultCase{"late", lateRule(), FaultKind::LateAnswer, std::nullopt},
                      FaultCase{"corrupt", rule(FaultKind::CorruptFrame), FaultKind::CorruptFrame,
                                std::nullopt},
                      FaultCase{"exception", exceptionRule(), FaultKind::None, Bytes{0x83, 2}},
                      FaultCase{"busy", rule(FaultKind::BusyDrive), FaultKind::None, Bytes{0x83, 6}}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST_F(Bank, FaultThatIsSpentNoLongerHits) {
    FaultRule once = rule(FaultKind::NoAnswer);
    // The first request uses up the rule, so the second is served normally.
    once.times = 1;
    bank.addFault(once);
    EXPECT_EQ(bank.serve(1, kReadF20).fault, FaultKind::NoAnswer);
    EXPECT_EQ(bank.serve(1, kReadF20).fault, FaultKind::None);
}

TEST_F(Bank, LateAnswerCarriesItsDelay) {
    bank.addFault(lateRule());
    EXPECT_EQ(bank.serve(1, kReadF20).delay, std::chrono::milliseconds(150));
}

TEST_F(Bank, RawExchangeIsHitOnlyByAWholeDriveRule) {
    // A raw exchange names no registers, so a rule limited to F21..F30 cannot match it. The second
    // rule leaves station and range at their defaults and does.
    bank.addFault(rule(FaultKind::NoAnswer));
    EXPECT_EQ(bank.serve(1, kRaw).fault, FaultKind::None);
    FaultRule whole;
    whole.kind = FaultKind::NoAnswer;
    bank.addFault(whole);
    EXPECT_EQ(bank.serve(1, kRaw).fault, FaultKind::NoAnswer);
    bank.clearFaults();
    EXPECT_EQ(bank.serve(1, kRaw).fault, FaultKind::None);
}

TEST_F(Bank, MonitorItemsAndTableEntriesAreMatchedByTheirRegisters) {
    bank.addFault(rule(FaultKind::NoAnswer));
    // One item in the range is enough to hit the whole request: 22 lies within 21..30 although 1
    // does not.
    EXPECT_EQ(bank.serve(1, Bytes{0x41, 2, 1, 3, 1, 0, 1, 3, 22, 0}).fault, FaultKind::NoAnswer);
    EXPECT_EQ(bank.serve(1, Bytes{0x41, 1, 1, 3, 1, 0}).fault, FaultKind::None);
    // Five entries from 17 reach 21, the first register of the rule; five from 10 end at 14.
    EXPECT_EQ(bank.serve(1, Bytes{0x42, 5, 17, 0}).fault, FaultKind::NoAnswer);
    EXPECT_EQ(bank.serve(1, Bytes{0x42, 5, 10, 0}).fault, FaultKind::None);
}

TEST_F(Bank, DriveStateIsReachedUnderTheLock) {
    bank.withDrive(
        1, [](drivesim::SimulatedDrive& d) { d.setRunState(drivesim::SimulatedDrive::RunState::Forward); });
    // Reading M14 shows the forward bit that setRunState put into the word.
    EXPECT_EQ(bank.serve(1, Bytes{0x03, 8, 14, 0, 1}).answer, (Bytes{0x03, 2, 0, 1}));
    // Unlike serve, which reports NoAnswer, withDrive throws for a station without a drive.
    EXPECT_THROW(bank.withDrive(5, [](drivesim::SimulatedDrive&) {}), std::out_of_range);
}

} // namespace
