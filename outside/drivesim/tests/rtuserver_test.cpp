/*
 * Runs the drive simulator's RTU server on a pseudo-terminal and talks to it as a bare client. The
 * bank holds the drives, the simulator serves the bank on one end, and the port on the other end
 * sends frames exactly as given, so a test can send broken or ill-timed ones. Answers are read
 * against a deadline, and silence is a result of its own. Timing here is real, unlike tests that
 * set the bank's clock.
 */
#include "drivesim/builtintables.h"
#include "drivesimtest/ptydrivesim.h"
#include "rtu/modbusport.h"
#include "rtu/rtuframe.h"
#include "rtu/serialio.h"

#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

const Bytes kReadF01{0x03, 0, 1, 0, 1};

// A bare client on the slave side of the pseudo-terminal: frames go out as given.
class ServerOnPty : public ::testing::Test {
protected:
    ServerOnPty() {
        bank.addDrive(1, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
        bank.addDrive(2, drivesim::SimulatedDrive(0, drivesim::builtinTable(0)));
        // EXPECT is used because gtest's ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_EQ(port.open(rtu::LineSettings{sim.path(), 38400, 'E', 1}), 0);
    }

    void sendFrame(const Bytes& frame) { ASSERT_EQ(rtu::writeAll(port.fd(), frame), 0); }

    // The wait covers the first byte; the expected length then follows from the function and the
    // bytes read so far.
    rtu::FrameRead answer(std::uint8_t function, std::chrono::milliseconds wait = 1000ms) {
        rtu::ReadLimits limits;
        limits.firstByteBy = rtu::Clock::now() + wait;
        return rtu::readFrame(
            port.fd(), [function](auto head) { return rtu::wire::answerFrameLength(head, function); },
            limits);
    }

    // The simulator holds on to the bank, so the bank is declared first: it is built before the
    // simulator and destroyed after it.
    drivesim::DriveBank bank;
    drivesimtest::PtyDriveSim sim{bank};
    rtu::ModbusPort port;
};

TEST_F(ServerOnPty, AnswersItsStations) {
    sendFrame(rtu::buildFrame(2, kReadF01));
    const auto read = answer(0x03);
    ASSERT_EQ(read.outcome, rtu::ReadOutcome::Complete);
    EXPECT_EQ(read.bytes, rtu::buildFrame(2, Bytes{0x03, 2, 0, 10}));
    EXPECT_EQ(port.settings().parity, 'N') << "a pseudo-terminal runs without parity";
}

TEST_F(ServerOnPty, StaysSilentForOtherStationsBroadcastsAndBadFrames) {
    Bytes bad = rtu::buildFrame(1, kReadF01);
    // One flipped bit in the last byte spoils the CRC.
    bad.back() ^= 0x01;
    // Station 9 has no drive, and station 0 is the broadcast address, which Modbus slaves do not
    // answer.
    for (const Bytes& frame : {rtu::buildFrame(9, kReadF01), rtu::buildFrame(0, kReadF01), bad}) {
        sendFrame(frame);
        EXPECT_EQ(answer(0x03, 100ms).outcome, rtu::ReadOutcome::NoAnswer);
    }
    // The request after them is taken whole: nothing of them was kept.
    sendFrame(rtu::buildFrame(1, kReadF01));
    EXPECT_EQ(answer(0x03).bytes, rtu::buildFrame(1, Bytes{0x03, 2, 0, 10}));
}

TEST_F(ServerOnPty, UnknownFunctionGetsIllegalFunction) {
    sendFrame(rtu::buildFrame(1, Bytes{0x11}));
    EXPECT_EQ(answer(0x11).bytes, rtu::buildFrame(1, Bytes{0x91, 1}));
}

TEST_F(ServerOnPty, CorruptFrameFaultBreaksTheCrc) {
    drivesim::FaultRule corrupt;
    corrupt.kind = drivesim::FaultKind::CorruptFrame;
    corrupt.times = 1;
    bank.addFault(corrupt);
    sendFrame(rtu::buildFrame(1, kReadF01));
    const auto read = answer(0x03);
    // The damage leaves the length right, so the frame reads as complete and just its CRC fails.
    ASSERT_EQ(read.outcome, rtu::ReadOutcome::Complete);
    EXPECT_FALSE(rtu::hasValidCrc(read.bytes));
}

TEST_F(ServerOnPty, LateAnswerComesAfterItsDelay) {
    drivesim::FaultRule late;
    late.kind = drivesim::FaultKind::LateAnswer;
    late.delay = 150ms;
    bank.addFault(late);
    sendFrame(rtu::buildFrame(1, kReadF01));
    // 50 ms is well inside the 150 ms delay; the second read then picks up the same answer without
    // a new request.
    EXPECT_EQ(answer(0x03, 50ms).outcome, rtu::ReadOutcome::NoAnswer);
    EXPECT_EQ(answer(0x03).outcome, rtu::ReadOutcome::Complete);
}

TEST_F(ServerOnPty, DriveBusyWithALateAnswerHearsNothing) {
    drivesim::FaultRule late;
    late.kind = drivesim::FaultKind::LateAnswer;
    late.delay = 150ms;
    late.times = 1;
    bank.addFault(late);
    sendFrame(rtu::buildFrame(1, kReadF01));
    const auto deadline = rtu::Clock::now() + 5s;
    // Waits until the server has taken the first request. A write sent earlier could arrive before
    // the drive is busy.
    while (bank.requestCount() == 0 && rtu::Clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    // Sent while the drive is busy with its answer: lost, as on a two-wire line.
    sendFrame(rtu::buildFrame(1, Bytes{0x10, 0, 1, 0, 1, 2, 0, 99}));
    EXPECT_EQ(answer(0x03).bytes, rtu::buildFrame(1, Bytes{0x03, 2, 0, 10}));
    EXPECT_EQ(answer(0x10, 100ms).outcome, rtu::ReadOutcome::NoAnswer);
    EXPECT_EQ(bank.requestCount(), 1u);
    // Register 1 is F01: still 10, so the lost write was not carried out later either.
    EXPECT_EQ(bank.withDrive(1, [](drivesim::SimulatedDrive& d) { return d.word(1); }), 10);
}

TEST_F(ServerOnPty, ClientSeesTheLineGoWhenUnplugged) {
    sim.unplug();
    // An unplugged line must read as lost, not as a silent station.
    EXPECT_EQ(answer(0x03).outcome, rtu::ReadOutcome::Lost);
    EXPECT_TRUE(rtu::isLostDeviceError(rtu::writeAll(port.fd(), rtu::buildFrame(1, kReadF01))));
}

} // namespace
