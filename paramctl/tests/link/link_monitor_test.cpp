// The monitor read and the model code text built from it.
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "link_ledger.h"
#include "linktest/drive_line.h"
#include "lumeqa/lumeqa.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using drivesim::FaultKind;
using linktest::DriveLine;
using linktest::Line;
using linktest::LinkLedger;

constexpr int kF = 0, kM = 8, kU = 250, kK = 253;

// A monitor read of items given as (number, group) pairs, with its outputs pre-filled with garbage.
struct MonitorRead {
    explicit MonitorRead(std::vector<std::pair<unsigned char, unsigned char>> items) {
        for (const auto& [number, group] : items) {
            numbers.push_back(number);
            groups.push_back(group);
        }
        // 0xAAAA is none of the words or states the tests expect from a read, so it tells the
        // outcomes apart: a refused call leaves the pattern, a failed read replaces it with zeros.
        values.assign(items.size(), 0xAAAA);
        states.assign(items.size(), 0xAAAA);
    }
    short run(int station) {
        return srvPrd_Para_MonFuncComRd(station, static_cast<int>(numbers.size()), numbers.data(),
                                        groups.data(), &count, &status, values.data(), states.data());
    }
    std::vector<unsigned char> numbers;
    std::vector<unsigned char> groups;
    int count = -1;
    short status = -1;
    std::vector<unsigned short> values;
    std::vector<unsigned short> states;
};

// Runs each test on both lines. The ledger is declared after the line and so built after it: its
// first probe marks the point from which a test's links are counted.
class MonitorTransfer : public ::testing::TestWithParam<Line> {
protected:
    [[nodiscard]] int station() const { return line.station(); }

    DriveLine line{GetParam()};
    LinkLedger ledger;
};

TEST_P(MonitorTransfer, ReadsTheItemsInOrder) {
    line.setWord(kU, 98, 12);
    MonitorRead read({{23, kM}, {98, kU}, {99, kF}, {7, kF}});
    ASSERT_EQ(read.run(station()), 0);
    EXPECT_EQ(read.count, 4);
    EXPECT_EQ(read.status, 0);
    // The words come back in the order of the request, not sorted by group or number. The absent
    // F99 gives word 0 and state 0 in its own place, while the call still succeeds and counts four
    // items.
    EXPECT_EQ(read.values, (std::vector<unsigned short>{0x2004, 12, 0, 60}));
    EXPECT_EQ(read.states, (std::vector<unsigned short>{128, 128, 0, 128}))
        << "F99 is not a code of the drive";
}

TEST_P(MonitorTransfer, HoldsAtMost21Items) {
    std::vector<std::pair<unsigned char, unsigned char>> items;
    // The loop fills the request to its limit with F00 to F20, which makes 21 items; the last one,
    // values[20], is F20 with its word 200.
    for (unsigned char n = 0; n < SRVPRD_MAX_MONITOR_ITEMS; ++n) {
        items.emplace_back(n, kF);
    }
    MonitorRead full(items);
    ASSERT_EQ(full.run(station()), 0);
    EXPECT_EQ(full.count, 21);
    EXPECT_EQ(full.values[20], 200);

    // One item more makes 22, which is refused as a whole and not cut down to 21.
    items.emplace_back(21, kF);
    MonitorRead tooMany(items);
    EXPECT_EQ(tooMany.run(station()), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(tooMany.values[0], 0xAAAA) << "nothing of a refused call is touched";
    // Taken before the two malformed calls, a negative count and an item without arrays, so the
    // comparison below shows that neither sent a request.
    const std::size_t requests = line.requests();
    EXPECT_EQ(srvPrd_Para_MonFuncComRd(station(), -1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_MonFuncComRd(station(), 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              SRVPRD_ERR_GENERAL);
    EXPECT_EQ(line.requests(), requests);
    EXPECT_EQ(ledger.look().opened, 1) << "only the full read opened a link";
}

TEST_P(MonitorTransfer, WithoutItemsSendsARequestAll) {
    // The data() of an empty vector may be null, so a count of 0 must get past the pointer check
    // that refuses null arrays for a count of 1.
    MonitorRead empty({});
    ASSERT_EQ(empty.run(station()), 0);
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(line.requests(), 1U);
}

TEST_P(MonitorTransfer, AFailedReadLeavesZeros) {
    line.setTimeOut(linktest::kShortTimeOut);
    line.addFault(FaultKind::CorruptFrame);
    MonitorRead read({{23, kM}, {7, kF}});
    EXPECT_EQ(read.run(station()), LUMEQA_ERR_FRAME);
    // The failure overwrites the garbage in each output, count and status included, so a caller
    // that ignores the result reads zeros and not words of an earlier read.
    EXPECT_EQ(read.count, 0);
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.values, (std::vector<unsigned short>{0, 0}));
    EXPECT_EQ(read.states, (std::vector<unsigned short>{0, 0}));
}

TEST_P(MonitorTransfer, OnTheCallersLinkNeitherOpensNorCloses) {
    int handle = 0;
    ASSERT_EQ(srvPrd_Onc_Net_Open(static_cast<short>(station()), &handle), 0);
    const std::array<unsigned char, 1> numbers{7};
    const std::array<unsigned char, 1> groups{kF};
    std::array<unsigned short, 1> values{};
    std::array<unsigned short, 1> states{};
    int count = 0;
    ASSERT_EQ(srvPrd_Para_MonFuncComRd1(handle, station(), 1, numbers.data(), groups.data(), &count, nullptr,
                                        values.data(), states.data()),
              0);
    EXPECT_EQ(values[0], 60);
    // The only link is the caller's, still open after the read (the look closes it).
    const LinkLedger::Look look = ledger.look();
    EXPECT_EQ(look.opened, 1);
    EXPECT_EQ(look.leftOpen, 1);
    // The look above closed the caller's link, so the same handle is now stale. The read reports
    // that and does not fall back on a link of its own.
    EXPECT_EQ(srvPrd_Para_MonFuncComRd1(handle, station(), 1, numbers.data(), groups.data(), &count, nullptr,
                                        values.data(), states.data()),
              LUMEQA_ERR_HANDLE);
}

// The four words the model text is built from, in the order the braces of the cases give them:
// M23, K50, U97 and U98.
struct ModelWords {
    std::uint16_t type, k50, u97, u98;
};

void setModelWords(DriveLine& line, const ModelWords& w) {
    line.setWord(kM, 23, w.type);
    line.setWord(kK, 50, w.k50);
    line.setWord(kU, 97, w.u97);
    line.setWord(kU, 98, w.u98);
}

std::string modelText(int station, short* result) {
    std::array<char, SRVPRD_MODEL_TEXT_SIZE> out{};
    // The text placed here beforehand shows whether a failed call wrote to the caller's buffer.
    std::strcpy(out.data(), "untouched");
    *result = srvPrd_Para_InverterType(station, out.data());
    return out.data();
}

TEST_P(MonitorTransfer, ModelTextOfTheConnectedDrive) {
    setModelWords(line, {0x2004, 1, 0, 9});
    short result = -1;
    EXPECT_EQ(modelText(station(), &result), "K4500C-4T7.5G");
    EXPECT_EQ(result, 0);
}

TEST_P(MonitorTransfer, ModelTextOnlyFromACompleteRead) {
    line.setTimeOut(linktest::kShortTimeOut);
    short result = 0;
    line.addFault(FaultKind::NoAnswer);
    EXPECT_EQ(modelText(station(), &result), "untouched");
    EXPECT_EQ(result, LUMEQA_ERR_TIMEOUT);

    // The earlier fault is taken away first, so each step fails for one reason only.
    line.bank().clearFaults();
    line.addFault(FaultKind::ExceptionAnswer, rtu::wire::Exception::DeviceFailure);
    EXPECT_EQ(modelText(station(), &result), "untouched");
    // DeviceFailure arrives as status word 0x9000, whose top four bits are 9: -(70 + 9) = -79.
    EXPECT_EQ(result, -79);

    line.bank().clearFaults();
    // One missing code of the four is enough to withhold the text. The plain monitor read differs:
    // it succeeds and marks the absent item with state 0.
    line.removeCode(kK, 50);
    EXPECT_EQ(modelText(station(), &result), "untouched");
    EXPECT_EQ(result, SRVPRD_ERR_ABSENT);

    EXPECT_EQ(srvPrd_Para_InverterType(station(), nullptr), SRVPRD_ERR_GENERAL);
}

INSTANTIATE_TEST_SUITE_P(Lines, MonitorTransfer, ::testing::Values(Line::Simulator, Line::PseudoTerminal));

TEST(ModelText, SeriesVoltageAndCapacity) {
    struct Case {
        ModelWords words;
        const char* expected;
    };
    // In these cases the high byte of the type word picks the series (0x20 gives K4500, 0x40
    // K4200) and the low digit the voltage (4 gives 4T, 3 gives 2T), so 0x0F34 is an unknown
    // series with 4T. K50 of 1 adds the C. U98 picks the capacity, and U97 can shift it: 38 reads
    // 850 with U97 at 0, but 1100 with U97 at 4. The split literal keeps two question marks and a
    // hyphen from forming a trigraph, which would turn into a tilde.
    const Case cases[] = {
        {{0x2004, 1, 0, 9}, "K4500C-4T7.5G"},
        {{0x2004, 7, 4, 0}, "K4500-4TF07G"},
        {{0x0000, 0, 0, 0},
         "K?"
         "?-G"},
        {{0x2004, 2, 0, 0}, "K4500-4T0.06G"},
        {{0x2004, 3, 0, 39}, "K4500-4T-G"},
        {{0x4003, 0, 0, 38}, "K4200-2T850G"},
        {{0x4003, 0, 4, 38}, "K4200-2T1100G"},
        {{0x4003, 0, 4, 33}, "K4200-2T800G"},
        {{0x4000, 0, 0, 5}, "K4200?-G"},
        {{0x7005, 0, 0, 3}, "K0.4G"},
        {{0x0F34, 0, 0, 11}, "K?-4T15G"},
    };
    DriveLine line(Line::Simulator);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // All four words are set anew in each round, so no case inherits a word from the one
        // before.
        setModelWords(line, c.words);
        short result = -1;
        EXPECT_EQ(modelText(line.station(), &result), c.expected);
        EXPECT_EQ(result, 0);
    }
}

} // namespace
