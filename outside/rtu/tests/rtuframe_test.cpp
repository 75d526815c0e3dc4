/*
 * Checks the framing, the length rules, the line timing and the sleep without a serial device.
 * Frames are compared with fixed bytes, so a CRC error shared by building and checking would still
 * show. The length rules run from one table through a parameterized test, and the sleep test looks
 * at the calling thread's timer slack before and after.
 */
#include "rtu/linetiming.h"
#include "rtu/rtuframe.h"
#include "rtu/serialio.h"
#include "rtu/wireprotocol.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using rtu::wire::FrameLength;

TEST(RtuFrame, CrcOfKnownFrames) {
    // A read of 17 words from station 1, and an exception answer, as a Modbus line carries them.
    EXPECT_EQ(rtu::buildFrame(1, Bytes{0x03, 0x00, 0x00, 0x00, 0x11}),
              (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x11, 0x85, 0xC6}));
    // The CRC is 0xA0B0, so 0xB0 goes out first.
    EXPECT_EQ(rtu::buildFrame(1, Bytes{0xC2, 0x01}), (Bytes{0x01, 0xC2, 0x01, 0xB0, 0xA0}));
}

TEST(RtuFrame, CrcCheckAndPdu) {
    Bytes frame = rtu::buildFrame(7, Bytes{0x41, 0x00});
    EXPECT_TRUE(rtu::hasValidCrc(frame));
    EXPECT_EQ(Bytes(rtu::pduOf(frame).begin(), rtu::pduOf(frame).end()), (Bytes{0x41, 0x00}));
    // One flipped bit in the PDU must be enough to break the CRC; the three-byte frame below fails
    // on its size alone.
    frame[2] ^= 0x01;
    EXPECT_FALSE(rtu::hasValidCrc(frame));
    EXPECT_FALSE(rtu::hasValidCrc(Bytes{0x01, 0x02, 0x03}));
}

struct LengthCase {
    const char* what;
    Bytes head;
    // An int, so that -1 lies outside the byte range of function codes.
    int function; // -1: a request
    FrameLength::Kind kind;
    std::size_t bytes;
};

class FrameLengthRule : public ::testing::TestWithParam<LengthCase> {};

TEST_P(FrameLengthRule, Decides) {
    const LengthCase& c = GetParam();
    const FrameLength length =
        c.function < 0 ? rtu::wire::requestFrameLength(c.head)
                       : rtu::wire::answerFrameLength(c.head, static_cast<std::uint8_t>(c.function));
    EXPECT_EQ(length.kind, c.kind) << c.what;
    // For Unknown the byte count carries no meaning and is not compared.
    if (c.kind != FrameLength::Kind::Unknown) {
        EXPECT_EQ(length.bytes, c.bytes) << c.what;
    }
}

using K = FrameLength::Kind;
// The rows cover both sides of each decision: a head one byte short of its count and the same head
// with it, a count of 0, and a count of 70 whose 2 + 1 + 280 + 2 = 285 bytes exceed a frame. The
// exception row needs only two bytes, since its length does not depend on a count.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLengthRule,
    ::testing::Values(LengthCase{"empty request", {}, -1, K::NeedMore, 2},
                      LengthCase{"read request", {1, 0x03}, -1, K::Known, 8},
                      LengthCase{"write request head", {1, 0x10, 0, 0, 0, 2}, -1, K::NeedMore, 7},
                      LengthCase{"write request", {1, 0x10, 0, 0, 0, 2, 4}, -1, K::Known, 13},
                      LengthCase{"monitor request", {1, 0x41, 3}, -1, K::Known, 17},
                      LengthCase{"monitor request without items", {1, 0x41, 0}, -1, K::Known, 5},
                      LengthCase{"table request", {1, 0x42}, -1, K::Known, 7},
                      LengthCase{"raw request", {1, 0x43, 250}, -1, K::Known, 255},
                      LengthCase{"unknown function", {1, 0x11}, -1, K::Unknown, 0},
                      LengthCase{"monitor request too long for a frame", {1, 0x41, 70}, -1, K::Unknown, 0},
                      LengthCase{"read answer", {1, 0x03, 34}, 0x03, K::Known, 39},
                      LengthCase{"read answer head", {1, 0x03}, 0x03, K::NeedMore, 3},
                      LengthCase{"write answer", {1, 0x10}, 0x10, K::Known, 8},
                      LengthCase{"one-word write answer", {1, 0x06}, 0x06, K::Known, 8},
                      LengthCase{"exception answer", {1, 0x83}, 0x03, K::Known, 5},
                      LengthCase{"table answer", {1, 0x42, 72}, 0x42, K::Known, 77},
                      LengthCase{"answer of another function", {1, 0x10}, 0x03, K::Unknown, 0}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

// Even parity with one stop bit and no parity with two both make 11 bits: start, eight data bits
// and two more. At 38400 baud 39 characters are 429 bits, or 11,171,875 ns. The silence there is a
// fixed 1750 µs, while at 9600 it is 3.5 characters, about 4.01 ms.
TEST(LineTiming, CharacterAndSilence) {
    const auto fast = rtu::LineTiming::of(38400, 'E', 1);
    EXPECT_EQ(fast.bitsPerChar(), 11);
    EXPECT_EQ(rtu::LineTiming::of(38400, 'N', 2).bitsPerChar(), 11);
    EXPECT_EQ(fast.wireTime(39).count(), 39LL * 11 * 1'000'000'000 / 38400);
    EXPECT_EQ(fast.interFrameSilence(), std::chrono::microseconds(1750));
    const auto slow = rtu::LineTiming::of(9600, 'E', 1);
    EXPECT_EQ(slow.interFrameSilence(), slow.wireTime(7) / 2);
}

// The link sleeps on its caller's thread: the sleep keeps line time tightly, but the thread keeps its own
// timer slack.
TEST(LineSleep, CallersTimerSlackIsKept) {
    const int own = ::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    // An unusual value, so that a sleep which put back a default instead of the caller's own slack
    // would be noticed.
    constexpr unsigned long kChosen = 123'456;
    ASSERT_EQ(::prctl(PR_SET_TIMERSLACK, kChosen, 0, 0, 0), 0);
    // The wake time lies ahead, so the sleep really waits with its tightened slack before giving
    // it back.
    EXPECT_TRUE(rtu::sleepUntil(rtu::Clock::now() + std::chrono::milliseconds(1)));
    EXPECT_EQ(::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), static_cast<int>(kChosen));
    (void)::prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(own), 0, 0, 0);
}

} // namespace
