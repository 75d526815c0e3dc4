// The word transfers: what reaches the drive, the bounds of the runs, and outputs after a failure.
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "link_ledger.h"
#include "linktest/drive_line.h"
#include "lumeqa/lumeqa.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using drivesim::FaultKind;
using linktest::DriveLine;
using linktest::Line;
using linktest::LinkLedger;

constexpr int kF = 0, kU = 250, kN = 251;

// Builds a record for the write calls. The attribute is cut to 16 bits and the special byte to 8,
// and fields without a parameter stay zero.
SPrdFnc_Data record(int group, int number, unsigned attribute, double value, unsigned special = 0) {
    SPrdFnc_Data r{};
    r.nGroupCode = group;
    r.nNumber = number;
    r.wAttribute = static_cast<std::uint16_t>(attribute);
    r.bSpecial = static_cast<std::uint8_t>(special);
    r.dValue = value;
    return r;
}

class WordTransfer : public ::testing::TestWithParam<Line> {
protected:
    [[nodiscard]] int station() const { return line.station(); }

    DriveLine line{GetParam()};
    LinkLedger ledger;
};

TEST_P(WordTransfer, OneWordReadGivesTheWordAndTheStatus) {
    short value = -1;
    short status = -1;
    EXPECT_EQ(srvPrd_Para_OneFuncComRd(station(), 7, kF, &value, &status), 0);
    EXPECT_EQ(value, 60);
    EXPECT_EQ(status, 0);
    // F99 does not exist: the 60 of the first read is replaced by 0, while the status keeps the
    // drive's word 0x4000. Its top four bits are 4, which is where the result for an absent code
    // comes from.
    EXPECT_EQ(srvPrd_Para_OneFuncComRd(station(), 99, kF, &value, &status), SRVPRD_ERR_ABSENT);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(static_cast<std::uint16_t>(status), 0x4000);
}

TEST_P(WordTransfer, OneWordWriteSendsTheWordOfTheMainCoding) {
    // Attribute 3 counts tenths in the main coding (hundredths in the single-write coding).
    const SPrdFnc_Data r = record(kF, 1, 3, 12.3);
    short status = -1;
    EXPECT_EQ(srvPrd_Para_OneFuncComWt(station(), &r, &status), 0);
    EXPECT_EQ(status, 0);
    // 12.3 in tenths is 123; the other coding would have sent 1230.
    EXPECT_EQ(line.word(kF, 1), 123);
}

TEST(OneWordWriteCoding, EveryAttributeReachesTheDriveAsItsWord) {
    struct Case {
        unsigned attribute;
        double value;
        unsigned special;
        std::uint16_t expected;
    };
    // A negative value goes out in two's complement: 65536 - 5 = 0xFFFB. Attribute 0x105 acts as
    // 5, so 0.5 becomes 50 hundredths. In the last case the special byte makes the value go out as
    // it is, 0x7FFF, and not as 327670 tenths, which would not fit in a word.
    const Case cases[] = {
        {0, 3, 0, 3},            // the tuning and operation commands
        {1, 65535, 0, 65535},    //
        {2, -5, 0, 0xFFFB},      // signed
        {3, 12.3, 0, 123},       // tenths
        {5, 12.34, 0, 1234},     // hundredths
        {11, 700, 0, 60700},     // above 600: value + 60000
        {24, 150, 0, 0x45DC},    // mantissa word
        {0x105, 0.5, 0, 50},     // only the low byte counts
        {3, 32767, 0x84, 0x7FFF} // "OFF"
    };
    DriveLine line(Line::Simulator);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "attribute " << c.attribute << " value " << c.value);
        const SPrdFnc_Data r = record(kF, 2, c.attribute, c.value, c.special);
        ASSERT_EQ(srvPrd_Para_OneFuncComWt(line.station(), &r, nullptr), 0);
        // All cases write to the same F02, and no two expect the same word, so a write that did
        // not arrive would leave the previous case's word and fail.
        EXPECT_EQ(line.word(kF, 2), c.expected);
    }
}

TEST(OneWordWriteCoding, ScalesByTheDrivesOwnN03AndU98) {
    struct Case {
        unsigned attribute;
        int scaleGroup;
        int scaleNumber;
        std::uint16_t scale;
        double value;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {22, kN, 3, 500, 50.0, 5000}, // n03 up to 600: hundredths
        {22, kN, 3, 700, 50.0, 500},  // above: tenths
        {19, kU, 98, 9, 12.5, 1250},  // u98 up to 13: hundredths
        {19, kU, 98, 20, 12.5, 125},  // above: tenths
    };
    DriveLine line(Line::Simulator);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "attribute " << c.attribute << " scale " << c.scale);
        // The scale changes in the drive between two writes: after 500 comes 700, and the same
        // 50.0 must go from 5000 to 500. A scale remembered from the earlier write would send 5000
        // again.
        line.setWord(c.scaleGroup, c.scaleNumber, c.scale);
        const SPrdFnc_Data r = record(kF, 4, c.attribute, c.value);
        ASSERT_EQ(srvPrd_Para_OneFuncComWt(line.station(), &r, nullptr), 0);
        EXPECT_EQ(line.word(kF, 4), c.expected);
    }
    // A drive without n03 has the finest scale.
    line.removeCode(kN, 3);
    const SPrdFnc_Data r = record(kF, 4, 22, 50.0);
    ASSERT_EQ(srvPrd_Para_OneFuncComWt(line.station(), &r, nullptr), 0);
    EXPECT_EQ(line.word(kF, 4), 5000);
}

TEST_P(WordTransfer, OneWordWriteRefusesAValueWithoutAWordBeforeAnyLink) {
    const SPrdFnc_Data notANumber = record(kF, 1, 1, std::numeric_limits<double>::quiet_NaN());
    const SPrdFnc_Data infinite = record(kF, 1, 5, std::numeric_limits<double>::infinity());
    // The value 12 is an ordinary number; it is attribute 23 that has no conversion to a word. The
    // null record joins the list as the fourth refusal.
    const SPrdFnc_Data unconverted = record(kF, 1, 23, 12.0);
    for (const SPrdFnc_Data* r :
         {&notANumber, &infinite, &unconverted, static_cast<const SPrdFnc_Data*>(nullptr)}) {
        short status = -1;
        EXPECT_EQ(srvPrd_Para_OneFuncComWt(station(), r, &status), SRVPRD_ERR_GENERAL);
        // The status is cleared even though no drive was asked, so the -1 from before the call
        // does not look like a status word.
        EXPECT_EQ(status, 0);
    }
    EXPECT_EQ(ledger.look().opened, 0);
    EXPECT_EQ(line.requests(), 0U);
    // F01 still has the word it started with.
    EXPECT_EQ(line.word(kF, 1), 10);
}

TEST_P(WordTransfer, RunReadGivesConsecutiveWords) {
    std::array<unsigned short, 8> words{};
    short status = -1;
    ASSERT_EQ(srvPrd_Para_FuncComRd(station(), 0, kF, 8, words.data(), &status), 0);
    EXPECT_EQ(status, 0);
    // The words are those of F00 to F07 in order. The 500 at F03 breaks the row of tens, so a run
    // shifted by one code would not match.
    EXPECT_EQ(words, (std::array<unsigned short, 8>{0, 10, 20, 500, 40, 50, 60, 60}));
}

TEST_P(WordTransfer, RunWriteStoresConsecutiveWords) {
    const std::array<unsigned short, 3> words{111, 222, 333};
    short status = -1;
    ASSERT_EQ(srvPrd_Para_FuncComWt(station(), 10, kF, 3, words.data(), &status), 0);
    EXPECT_EQ(status, 0);
    // The three words differ, and each is read back from its own code, which would reveal a
    // swapped order or a wrong start.
    EXPECT_EQ(line.word(kF, 10), 111);
    EXPECT_EQ(line.word(kF, 11), 222);
    EXPECT_EQ(line.word(kF, 12), 333);
}

TEST_P(WordTransfer, RunsBeyondTheBuffersAreRefusedWithoutALink) {
    std::vector<unsigned short> words(300, 7);
    short status = -1;
    // Both ends of the range: a run needs at least one word, and one word above the limit is
    // already too many. The writes below get the same checks against their own limit.
    for (const int count : {0, -1, SRVPRD_MAX_RUN_READ + 1}) {
        EXPECT_EQ(srvPrd_Para_FuncComRd(station(), 0, kF, count, words.data(), &status), SRVPRD_ERR_GENERAL);
        EXPECT_EQ(status, 0);
    }
    for (const int count : {0, -1, SRVPRD_MAX_RUN_WRITE + 1}) {
        EXPECT_EQ(srvPrd_Para_FuncComWt(station(), 0, kF, count, words.data(), &status), SRVPRD_ERR_GENERAL);
    }
    EXPECT_EQ(srvPrd_Para_FuncComRd(station(), 0, kF, 1, nullptr, &status), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_FuncComWt(station(), 0, kF, 1, nullptr, &status), SRVPRD_ERR_GENERAL);
    // None of the refusals got as far as a link, since the arguments are checked before one is
    // opened.
    EXPECT_EQ(ledger.look().opened, 0);
    EXPECT_EQ(words[0], 7) << "a refused read leaves the caller's words";
}

TEST_P(WordTransfer, RunsWithinTheBuffersButBeyondOneExchangeGetTheLinkResult) {
    std::vector<unsigned short> words(SRVPRD_MAX_RUN_READ, 7);
    EXPECT_EQ(srvPrd_Para_FuncComRd(station(), 0, kF, SRVPRD_MAX_RUN_READ, words.data(), nullptr),
              LUMEQA_ERR_ARGUMENT);
    // Unlike a refused count, this one passes the call's own check, so the output is cleared
    // before the link turns the run down: the 7s become zeros.
    EXPECT_EQ(words, std::vector<unsigned short>(SRVPRD_MAX_RUN_READ, 0));
    // One word more than the link writes in a single exchange. The run is not split into two
    // exchanges but given back with the link's error.
    EXPECT_EQ(srvPrd_Para_FuncComWt(station(), 0, kF, LUMEQA_MAX_WRITE_WORDS + 1, words.data(), nullptr),
              LUMEQA_ERR_ARGUMENT);
    // The link itself refuses both runs, so the drive does not see a request.
    EXPECT_EQ(line.requests(), 0U);
}

TEST_P(WordTransfer, AFailedReadLeavesZeros) {
    line.setTimeOut(linktest::kShortTimeOut);
    line.addFault(FaultKind::NoAnswer);
    short value = -1;
    short status = -1;
    EXPECT_EQ(srvPrd_Para_OneFuncComRd(station(), 7, kF, &value, &status), LUMEQA_ERR_TIMEOUT);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(status, 0);
    std::array<unsigned short, 4> words{7, 7, 7, 7};
    // Set back to -1 because the first read has already cleared it; otherwise the 0 below would
    // prove nothing about the second read.
    status = -1;
    EXPECT_EQ(srvPrd_Para_FuncComRd(station(), 0, kF, 4, words.data(), &status), LUMEQA_ERR_TIMEOUT);
    EXPECT_EQ(words, (std::array<unsigned short, 4>{}));
    EXPECT_EQ(status, 0);
}

TEST_P(WordTransfer, ALinkThatDoesNotOpenGivesMinus14AndZeros) {
    line.folder().write("KORV.SET", "Title\r\n0,COM3,38400,2,100ms,0,0,0,0,0,0\r\n");
    line.folder().write("LUMEQA.INI", "[COM3]\r\nDevice=/nonexistent/tty\r\n");
    // The fixture's station() is left aside, because the broken port mapping matters only to a
    // station that is reached through a serial port.
    const int lineStation = linktest::kLineStation;
    short value = -1;
    short status = -1;
    // The transfers report one result of their own for any link that does not open here; the
    // link's reason, LUMEQA_ERR_DEVICE_OPEN for the same settings, comes only from
    // srvPrd_Onc_Net_Open.
    EXPECT_EQ(srvPrd_Para_OneFuncComRd(lineStation, 7, kF, &value, &status), SRVPRD_ERR_LINK_OPEN);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(status, 0);
    std::array<unsigned short, 2> words{7, 7};
    EXPECT_EQ(srvPrd_Para_FuncComRd(lineStation, 0, kF, 2, words.data(), &status), SRVPRD_ERR_LINK_OPEN);
    // The outputs are cleared although no link existed, so a failed open looks the same to the
    // caller as a failed read: zeros.
    EXPECT_EQ(words, (std::array<unsigned short, 2>{}));
    EXPECT_EQ(srvPrd_Para_FuncComWt(lineStation, 0, kF, 2, words.data(), &status), SRVPRD_ERR_LINK_OPEN);
    // The value 5 with attribute 1 does convert to a word, so the write gets past the check of the
    // record and fails on the link.
    const SPrdFnc_Data r = record(kF, 1, 1, 5);
    EXPECT_EQ(srvPrd_Para_OneFuncComWt(lineStation, &r, &status), SRVPRD_ERR_LINK_OPEN);
}

INSTANTIATE_TEST_SUITE_P(Lines, WordTransfer, ::testing::Values(Line::Simulator, Line::PseudoTerminal));

} // namespace
