// The raw exchange, the calls handed on to the link library, the port-lock stubs and the debug marker.
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "linktest/drive_line.h"
#include "lumeqa/lumeqa.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

using linktest::DriveLine;
using linktest::Line;

// Each test gets one open link, which the test passes to the calls by handle. If the open fails,
// the fatal assertion in SetUp skips the test body, but TearDown still runs, so its close may meet
// a handle that was never opened and its result is ignored.
class RawExchange : public ::testing::TestWithParam<Line> {
protected:
    void SetUp() override { ASSERT_EQ(srvPrd_Onc_Net_Open(static_cast<short>(line.station()), &handle), 0); }
    void TearDown() override { (void)Onc_Net_Close(handle); }

    DriveLine line{GetParam()};
    int handle = -1;
};

TEST_P(RawExchange, CopiesTheWholeAnswer) {
    const std::array<unsigned char, 5> command{1, 2, 3, 4, 5};
    std::array<unsigned char, SRVPRD_RAW_BUFFER_SIZE> response{};
    short length = -1;
    ASSERT_EQ(srvPrd_Primitive_Acs2(handle, line.station(), command.data(), 5, response.data(), &length, 0),
              0);
    // The simulated drive echoes the command: result byte 0, payload length 5, the payload.
    ASSERT_EQ(length, 8);
    // The payload length takes two bytes, low byte first, so 5 reads as 5, 0. With the result byte
    // that makes 3 bytes ahead of the payload: 3 + 5 = 8, the length reported above.
    EXPECT_EQ(std::vector<unsigned char>(response.begin(), response.begin() + 8),
              (std::vector<unsigned char>{0, 5, 0, 1, 2, 3, 4, 5}));
}

TEST_P(RawExchange, WithoutALengthOutCopiesNothing) {
    const std::array<unsigned char, 2> command{9, 9};
    std::array<unsigned char, 8> response{};
    response.fill(0xEE);
    EXPECT_EQ(srvPrd_Primitive_Acs2(handle, line.station(), command.data(), 2, response.data(), nullptr, 0),
              0);
    // The exchange itself takes place; without a length the caller could not tell how much was
    // copied, so the response is left as it was.
    EXPECT_EQ(line.requests(), 1U);
    EXPECT_EQ(response[0], 0xEE);
}

TEST_P(RawExchange, RefusesWhatTheBuffersCannotHold) {
    // One byte more than the raw buffer holds, the smallest length that must be refused.
    std::vector<unsigned char> command(SRVPRD_RAW_BUFFER_SIZE + 1, 1);
    std::array<unsigned char, SRVPRD_RAW_BUFFER_SIZE> response{};
    short length = -1;
    const auto tooLong = static_cast<unsigned short>(command.size());
    EXPECT_EQ(
        srvPrd_Primitive_Acs2(handle, line.station(), command.data(), tooLong, response.data(), &length, 0),
        SRVPRD_ERR_GENERAL);
    // Set to 0 from -1 even though the call is refused, so a caller that looks only at the length
    // finds no answer.
    EXPECT_EQ(length, 0);
    EXPECT_EQ(srvPrd_Primitive_Acs2(handle, line.station(), nullptr, 3, response.data(), &length, 0),
              SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Primitive_Acs2(handle, line.station(), command.data(), 3, nullptr, &length, 0),
              SRVPRD_ERR_GENERAL);
    // The three refusals above, too long, no command and no response buffer, all came before
    // anything was sent to the drive.
    EXPECT_EQ(line.requests(), 0U);
    // Within the buffer but beyond one exchange of the link: its own result.
    EXPECT_EQ(srvPrd_Primitive_Acs2(handle, line.station(), command.data(), SRVPRD_RAW_BUFFER_SIZE,
                                    response.data(), &length, 0),
              LUMEQA_ERR_ARGUMENT);
}

TEST_P(RawExchange, AccessCallsAreHandedOn) {
    std::array<unsigned char, 4> response{};
    EXPECT_EQ(srvPrd_Onc_Primitive_Acs(handle, line.station(), LUMEQA_ACCESS_FUNCTION_CODE, LUMEQA_OP_READ,
                                       LUMEQA_UNIT_WORD, 1, 7, 0, 0, 0, 0, nullptr, 4, response.data()),
              0);
    // The answer opens with the two bytes of the status word, so the data begins at index 2; F07
    // holds 60. Two bytes of status and one word make up the 4 bytes asked for.
    EXPECT_EQ(response[2], 60);
    EXPECT_EQ(srvPrd_Onc_General_Acs(handle, line.station(), 0, nullptr, 0, nullptr, 0),
              LUMEQA_ERR_NOT_SUPPORTED);
    // A bad handle is reported ahead of the missing support: the same call on an open link gives
    // LUMEQA_ERR_NOT_SUPPORTED.
    EXPECT_EQ(srvPrd_Onc_General_Acs(-5, line.station(), 0, nullptr, 0, nullptr, 0), LUMEQA_ERR_HANDLE);
}

INSTANTIATE_TEST_SUITE_P(Lines, RawExchange, ::testing::Values(Line::Simulator, Line::PseudoTerminal));

TEST(ConnectType, IsHandedToTheLink) {
    EXPECT_EQ(srvPrd_SetConnectType(2), 0);
    EXPECT_EQ(GetConnectType(), 2);
    // Back to 0, so that the test does not leave type 2 set behind it.
    EXPECT_EQ(srvPrd_SetConnectType(0), 0);
    EXPECT_EQ(GetConnectType(), 0);
}

TEST(PortLock, HoldsNothing) {
    int lock = -1;
    EXPECT_EQ(srvPrd_ComPortLock(), 0);
    EXPECT_EQ(srvPrd_ComPortLock_vantrex(&lock), 0);
    // The lock call succeeds without storing anything, so a result of 0 must not be taken for
    // exclusive use of the port.
    EXPECT_EQ(lock, -1);
    EXPECT_EQ(srvPrd_ComPortUnlock_vantrex(lock), 0);
    EXPECT_EQ(srvPrd_ComPortUnlock(), 0);
    // Both start at values other than 0, so the zeros below must have been written by the call.
    // Either pointer may also be null, as the last call shows.
    unsigned char status2 = 0xEE;
    int flag = 7;
    EXPECT_EQ(srvPrd_Status_Rd(0, &status2, &flag), 0);
    EXPECT_EQ(status2, 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(srvPrd_Status_Rd(0, nullptr, nullptr), 0);
}

TEST(DebugMarker, IsTheFileVantrexOnc) {
    testsupport::ProgramFolder folder;
    EXPECT_EQ(srvPrd_Onc_Chk(), 0);
    // An empty file is enough: its presence counts, not its content. The marker is looked for at
    // each call, since the answer changes from 0 to 1 within one run.
    folder.write("VANTREX.ONC", "");
    EXPECT_EQ(srvPrd_Onc_Chk(), 1);
}

} // namespace
