// One suite for every way the link reaches a drive: the simulator in this process (station 256) and a
// drive on a pseudo-terminal at 38,400 baud (real libmodbus, real termios).
#include "drivesim/builtintables.h"
#include "linkcalls.h"
#include "linkfixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace lumeqatest;
using drivesim::FaultKind;
using drivesim::FaultRule;
using drivesim::registerOf;
using drivesim::SimulatedDrive;

// Group arguments of the calls below. The number comes before the group there: readRun(handle,
// station, 23, kM, 1) reads one word at number 23 of group 8.
constexpr int kF = 0, kM = 8, kR = 10, kU = 250, kK = 253, kCopy = 247;

// The words a fresh drive holds in F: ten times the number, except 500 at F03 and 60 at F07.
// fGroupDefaults(2, 3) gives 20, 500, 40. Because neighbours mostly differ, a run shifted by one
// register does not compare equal.
std::vector<std::uint16_t> fGroupDefaults(int first, int count) {
    std::vector<std::uint16_t> words;
    for (int n = first; n < first + count; ++n) {
        words.push_back(n == 3 ? 500 : n == 7 ? 60 : static_cast<std::uint16_t>(10 * n));
    }
    return words;
}

// Every test starts with a newly made target and one open link on it, and talks to the drive
// through the exported calls. withDrive and addFault go round the link, straight to the drive's
// bank, to set up or inspect what the link should then report.
class LinkContract : public ::testing::TestWithParam<TargetKind> {
protected:
    void SetUp() override {
        target = makeTarget(GetParam());
        link = std::make_unique<ScopedLink>(target->block());
        ASSERT_EQ(link->result(), LUMEQA_OK);
    }

    [[nodiscard]] int handle() const { return link->handle(); }
    [[nodiscard]] int station() const { return target->station(); }

    template <class F>
    void withDrive(F&& f) {
        target->bank().withDrive(station(), std::forward<F>(f));
    }

    // The link again, with the link's floor as its time-out: for a test about a silent or late drive.
    void relinkWithShortTimeOut() {
        // Closing first matters: a plain assignment would open the new link while the old one was
        // still open, and a serial device keeps its settings until its last link has gone.
        link.reset();
        link = std::make_unique<ScopedLink>(target->block(kShortTimeOut));
        ASSERT_EQ(link->result(), LUMEQA_OK);
    }

    // The rule is a copy whose station is overwritten, so a test leaves the station out and can
    // change and add the same rule again. The station is 256 in process and 5 on the
    // pseudo-terminal.
    void addFault(FaultRule rule) {
        rule.station = station();
        target->bank().addFault(rule);
    }

    // Declared before the link so that it is destroyed after it: the link closes while its drive
    // still exists.
    std::unique_ptr<DriveTarget> target;
    std::unique_ptr<ScopedLink> link;
};

TEST_P(LinkContract, OpensAndClosesWithCheckedHandles) {
    EXPECT_GT(handle(), 0);
    // A bare block instead of a ScopedLink, because the test closes this link itself and goes on
    // using the stale handle. On the pseudo-terminal both links share one serial device, so the
    // last read also shows that closing one link leaves the device open for the other.
    OncOpenBlock second = target->block();
    ASSERT_EQ(Onc_Net_Open_General(&second), LUMEQA_OK);
    EXPECT_NE(second.nHandle, handle());
    EXPECT_EQ(Onc_Net_Close(second.nHandle), LUMEQA_OK);
    EXPECT_EQ(Onc_Net_Close(second.nHandle), LUMEQA_ERR_HANDLE);
    EXPECT_EQ(readRun(second.nHandle, station(), 1, kF, 2).result, LUMEQA_ERR_HANDLE);
    EXPECT_EQ(readRun(handle(), station(), 1, kF, 2).result, LUMEQA_OK) << "the first link is untouched";
}

TEST_P(LinkContract, ReadsARunOf17Words) {
    const WordsResult run = readRun(handle(), station(), 0, kF, 17);
    ASSERT_EQ(run.result, LUMEQA_OK);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.words, fGroupDefaults(0, 17));
}

TEST_P(LinkContract, WritesARunAndReadsItBack) {
    const WordsResult write = writeRun(handle(), station(), 10, kF, {1, 0x8001, 0xFFFF});
    ASSERT_EQ(write.result, LUMEQA_OK);
    EXPECT_EQ(write.status, 0);
    // Reads one word more on each side of F10..F12: 90 and 130 are the untouched defaults of F09
    // and F13, so a write that is shifted or too long shows up.
    EXPECT_EQ(readRun(handle(), station(), 9, kF, 5).words,
              (std::vector<std::uint16_t>{90, 1, 0x8001, 0xFFFF, 130}));
}

TEST_P(LinkContract, OneWordReadsAndWrites) {
    const WordsResult type = readRun(handle(), station(), 23, kM, 1);
    ASSERT_EQ(type.result, LUMEQA_OK);
    EXPECT_EQ(type.status, 0);
    EXPECT_EQ(type.words, std::vector<std::uint16_t>{drivesim::typeWordOf(3)});
    ASSERT_EQ(writeRun(handle(), station(), 97, kU, {4}).result, LUMEQA_OK);
    EXPECT_EQ(readRun(handle(), station(), 97, kU, 1).words, std::vector<std::uint16_t>{4});
}

// One absent code refuses the whole run, yet the exchange itself succeeds: the result is LUMEQA_OK
// and the 4 sits in the top four bits of the status word, 0x4000. The words come back as zeros,
// without the values of F42..F44.
TEST_P(LinkContract, AbsentCodeGivesStatus4) {
    const WordsResult run = readRun(handle(), station(), 42, kF, 4); // F42..F44 exist, F45 does not
    ASSERT_EQ(run.result, LUMEQA_OK);
    EXPECT_EQ(run.status, 0x4000);
    EXPECT_EQ(run.words, std::vector<std::uint16_t>(4, 0));
    const WordsResult one = readRun(handle(), station(), 45, kF, 1);
    ASSERT_EQ(one.result, LUMEQA_OK);
    EXPECT_EQ(one.status, 0x4000);
    EXPECT_EQ(one.words, std::vector<std::uint16_t>{0});
    // F44 exists and F45 does not. F44 must still read 440 afterwards, which rules out a write
    // that stores words until it meets the absent code.
    const WordsResult write = writeRun(handle(), station(), 44, kF, {1, 2});
    ASSERT_EQ(write.result, LUMEQA_OK);
    EXPECT_EQ(write.status, 0x4000);
    EXPECT_EQ(readRun(handle(), station(), 44, kF, 1).words, std::vector<std::uint16_t>{440})
        << "nothing written";
}

// Unlike a run, a monitor read reports on each item separately: K99 comes back with state 0 and
// value 0 while the other four carry 0x80, and the status of the whole read stays 0. An empty list
// is a valid request with a count of 0.
TEST_P(LinkContract, MonitorReadAnswersEveryItem) {
    const MonitorResult read =
        monitorRead(handle(), station(), {{23, kM}, {98, kU}, {97, kU}, {50, kK}, {99, kK}});
    ASSERT_EQ(read.result, LUMEQA_OK);
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.count, 5);
    EXPECT_EQ(read.states, (std::vector<std::uint16_t>{0x80, 0x80, 0x80, 0x80, 0}));
    EXPECT_EQ(read.values, (std::vector<std::uint16_t>{0x2004, 9, 0, 0, 0}));
    const MonitorResult none = monitorRead(handle(), station(), {});
    EXPECT_EQ(none.result, LUMEQA_OK);
    EXPECT_EQ(none.count, 0);
}

TEST_P(LinkContract, FunctionTableReadGivesTheDrivesEntries) {
    // Asks for F42..F46, which spans the absent F45. Its entry is fourteen zero bytes and the
    // status stays 0, where a read of words over the same gap gives 0x4000.
    const TableResult table = tableRead(handle(), station(), 42, kF, 5);
    ASSERT_EQ(table.result, LUMEQA_OK);
    EXPECT_EQ(table.status, 0);
    ASSERT_EQ(table.entries.size(), 5u);
    withDrive([&](SimulatedDrive& drive) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(table.entries[static_cast<std::size_t>(i)],
                      drive.tableEntry(registerOf(kF, 42 + i)).value());
        }
    });
    EXPECT_EQ(table.entries[3], (std::array<std::uint8_t, 14>{})) << "F45 is absent";
    // Values of two bytes have the low byte first: the default 500 is 0x01F4 and appears as 0xF4,
    // 1, and the limit 4000 is 0x0FA0 and appears as 0xA0, 0x0F.
    const TableResult f03 = tableRead(handle(), station(), 3, kF, 1);
    // F03: visible and writable, unit 1, attribute 22, default 500, limits 4000 and 250.
    EXPECT_EQ(f03.entries[0],
              (std::array<std::uint8_t, 14>{5, 0, 0, 1, 0, 0, 22, 0, 0xF4, 1, 0xA0, 0x0F, 0xFA, 0}));
}

TEST_P(LinkContract, RawExchangeCarriesCommandAndAnswer) {
    const RawResult raw = rawExchange(handle(), station(), {'p', 'i', 'n', 'g'});
    ASSERT_EQ(raw.result, LUMEQA_OK);
    // A status byte, the payload length in two bytes with the low one first, then the payload:
    // four bytes of "ping" make an answer of seven.
    EXPECT_EQ(raw.response, (std::vector<std::uint8_t>{0, 4, 0, 'p', 'i', 'n', 'g'}));
}

// An answer of 251 bytes, one more than a raw answer may have, with a byte count and a payload length that
// agree: a frame error, and the caller's buffer of LUMEQA_MAX_RAW_RESPONSE bytes is not overrun.
TEST_P(LinkContract, ARawAnswerLongerThanTheBufferIsAFrameError) {
    constexpr std::uint8_t kBytes = LUMEQA_MAX_RAW_RESPONSE + 1;
    FaultRule rule;
    rule.kind = FaultKind::GivenAnswer;
    // The byte count 251 covers the status byte, two length bytes and 248 bytes of payload. With
    // the two bytes in front the PDU has 253 bytes, the most Modbus allows, so only the raw
    // answer's own limit can refuse it.
    rule.answer = {0x43, kBytes, 0, kBytes - 3, 0};
    rule.answer.resize(2 + kBytes, 'x');
    addFault(rule);
    std::vector<std::uint8_t> response(LUMEQA_MAX_RAW_RESPONSE + 6, 0xEE);
    const std::uint8_t command[] = {1};
    EXPECT_EQ(CommExecProc(handle(), station(), command, 1, response.data(), 0), LUMEQA_ERR_FRAME);
    // The six bytes behind the permitted length act as a guard: each must still hold its 0xEE
    // filler.
    EXPECT_EQ(std::count(response.begin() + LUMEQA_MAX_RAW_RESPONSE, response.end(), 0xEE), 6);
}

// Busy is a flag in the low bits of the status and does not stop a read: R67 is answered with
// 0x0004. A write to the busy drive is refused, and its 0x7004 holds the refusal 7 in the top four
// bits beside the same flag.
TEST_P(LinkContract, DriveStateShowsInM14R67AndTheStatusWord) {
    withDrive([](SimulatedDrive& drive) {
        drive.setRunState(SimulatedDrive::RunState::Reverse);
        drive.setBusy(true);
    });
    EXPECT_EQ(readRun(handle(), station(), 14, kM, 1).words, std::vector<std::uint16_t>{2});
    const WordsResult r67 = readRun(handle(), station(), 67, kR, 1);
    ASSERT_EQ(r67.result, LUMEQA_OK);
    EXPECT_EQ(r67.status, 0x0004) << "answered, and busy";
    EXPECT_EQ(r67.words, std::vector<std::uint16_t>{4});
    const WordsResult refused = writeRun(handle(), station(), 1, kF, {9});
    ASSERT_EQ(refused.result, LUMEQA_OK);
    EXPECT_EQ(refused.status, 0x7004);
}

TEST_P(LinkContract, CopyTargetFlagsAtGroup247) {
    const std::vector<std::uint16_t> flags{0x0001, 0, 0x8000, 0, 0, 0, 0x0100};
    ASSERT_EQ(writeRun(handle(), station(), 1, kCopy, flags).result, LUMEQA_OK);
    // A write to number 99 of the group must leave the flags at 1..7 as they were.
    ASSERT_EQ(writeRun(handle(), station(), 99, kCopy, {0}).result, LUMEQA_OK);
    EXPECT_EQ(readRun(handle(), station(), 1, kCopy, 7).words, flags);
}

// One fault and what the caller should see of it. A drive that answers with an exception has
// completed the exchange, so the result is LUMEQA_OK and the reason is in the status; a missing or
// broken answer gives an error result with status 0. The exception field counts only for
// ExceptionAnswer.
struct FaultCase {
    const char* what;
    FaultKind kind;
    rtu::wire::Exception exception;
    short result;
    std::uint16_t status;
};

// Every fault, on F20..F29 only and once: the faulted read tells the truth, a read elsewhere is served,
// and the next read of the faulted run gets its own words (no late or broken answer is taken for it).
TEST_P(LinkContract, InjectedFaultsGiveTruthfulResults) {
    relinkWithShortTimeOut();
    const FaultCase cases[] = {
        {"no answer", FaultKind::NoAnswer, {}, LUMEQA_ERR_TIMEOUT, 0},
        {"late answer", FaultKind::LateAnswer, {}, LUMEQA_ERR_TIMEOUT, 0},
        {"corrupt frame", FaultKind::CorruptFrame, {}, LUMEQA_ERR_FRAME, 0},
        {"device failure", FaultKind::ExceptionAnswer, rtu::wire::Exception::DeviceFailure, LUMEQA_OK,
         0x9000},
        {"illegal value", FaultKind::ExceptionAnswer, rtu::wire::Exception::IllegalValue, LUMEQA_OK, 0x3000},
        {"illegal function", FaultKind::ExceptionAnswer, rtu::wire::Exception::IllegalFunction, LUMEQA_OK,
         0x1000},
        {"busy drive", FaultKind::BusyDrive, {}, LUMEQA_OK, 0x7004},
        {"memory parity", FaultKind::ExceptionAnswer, rtu::wire::Exception::MemoryParity, LUMEQA_OK, 0x8000},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        FaultRule rule;
        rule.firstRegister = registerOf(kF, 20);
        rule.lastRegister = registerOf(kF, 29);
        rule.kind = c.kind;
        rule.exception = c.exception;
        rule.delay = std::chrono::milliseconds(150); // later than the 100 ms time-out
        rule.times = 1;
        addFault(rule);
        // The run F18..F21 lies only partly in the faulted range; touching F20 and F21 is enough
        // for the rule to strike.
        const WordsResult hit = readRun(handle(), station(), 18, kF, 4);
        EXPECT_EQ(hit.result, c.result);
        EXPECT_EQ(hit.status, c.status);
        // readRun fills its buffer with 0xEE beforehand, so zeros here mean that the link cleared
        // the words even though no data came.
        EXPECT_EQ(hit.words, std::vector<std::uint16_t>(4, 0));
        // The first exchange after the fault, where a late answer could be mistaken for the new
        // one. Both runs have four words, so only the values tell them apart: 0, 10, 20, 500 here
        // against 180, 190, 200, 210 for F18..F21.
        EXPECT_EQ(readRun(handle(), station(), 0, kF, 4).words, fGroupDefaults(0, 4));
        EXPECT_EQ(readRun(handle(), station(), 18, kF, 4).words, fGroupDefaults(18, 4));
        target->bank().clearFaults();
    }
}

TEST_P(LinkContract, FaultsReachEveryKindOfExchange) {
    relinkWithShortTimeOut();
    FaultRule rule;
    rule.kind = FaultKind::NoAnswer;
    // With no register range and no count of uses set, the rule has to hold for all five calls
    // that follow, until clearFaults.
    addFault(rule); // the whole drive
    EXPECT_EQ(readRun(handle(), station(), 23, kM, 1).result, LUMEQA_ERR_TIMEOUT);
    EXPECT_EQ(writeRun(handle(), station(), 1, kF, {1, 2}).result, LUMEQA_ERR_TIMEOUT);
    const MonitorResult monitor = monitorRead(handle(), station(), {{23, kM}});
    EXPECT_EQ(monitor.result, LUMEQA_ERR_TIMEOUT);
    // monitorRead sets the status to -1 before the call, so 0 shows that the link wrote it on
    // failure too.
    EXPECT_EQ(monitor.status, 0);
    EXPECT_EQ(monitor.count, 0);
    EXPECT_EQ(tableRead(handle(), station(), 1, kF, 2).result, LUMEQA_ERR_TIMEOUT);
    EXPECT_EQ(rawExchange(handle(), station(), {1}).result, LUMEQA_ERR_TIMEOUT);
    target->bank().clearFaults();
    rule.kind = FaultKind::BusyDrive;
    addFault(rule);
    const MonitorResult busy = monitorRead(handle(), station(), {{23, kM}});
    EXPECT_EQ(busy.result, LUMEQA_OK);
    EXPECT_EQ(static_cast<std::uint16_t>(busy.status), 0x7004);
    EXPECT_EQ(busy.count, 0);
    const RawResult raw = rawExchange(handle(), station(), {1});
    EXPECT_EQ(raw.result, LUMEQA_OK);
    // A raw answer has one status byte, so the refusal appears as a plain 7 and not as 0x7004; the
    // payload length of 0 leaves three bytes.
    EXPECT_EQ(raw.response, (std::vector<std::uint8_t>{7, 0, 0}));
}

// Runs each test of the suite once per target. The lambda names the target in the test's name, so
// a failure tells which way to the drive it concerns.
INSTANTIATE_TEST_SUITE_P(Targets, LinkContract,
                         ::testing::Values(TargetKind::InProcess, TargetKind::PseudoTerminal),
                         [](const auto& p) {
                             return p.param == TargetKind::InProcess ? "InProcess" : "PseudoTerminal";
                         });

} // namespace
