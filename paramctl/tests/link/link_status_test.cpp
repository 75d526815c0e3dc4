// The status mapping: the table of status words, what each transfer makes of a drive's refusal, and the
// link closed on every path.
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "link_ledger.h"
#include "linktest/drive_line.h"
#include "lumeqa/lumeqa.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace {

using drivesim::FaultKind;
using linktest::DriveLine;
using linktest::Line;
using linktest::LinkLedger;
using rtu::wire::Exception;

constexpr int kF = 0;

TEST(StatusMapping, TakesTheInverterStatusOfBits12To15) {
    struct Case {
        std::uint16_t statusWord;
        short expected;
    };
    // The top four bits n give -(70 + n) for n from 1 to 9, and 0 for anything else. So 0x8004 has
    // n = 8 and gives -78, 0x4FFF gives the same -74 as 0x4000, and 0xA000 with n = 10 is no
    // error. The low twelve bits never change the result.
    const Case cases[] = {
        {0x0000, 0},   {0x0004, 0},   {0x0FFF, 0},   {0x1000, -71}, {0x2000, -72},
        {0x3000, -73}, {0x4000, -74}, {0x4FFF, -74}, {0x5000, -75}, {0x6000, -76},
        {0x7000, -77}, {0x8004, -78}, {0x9000, -79}, {0xA000, 0},   {0xF000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "status word 0x" << std::hex << c.statusWord);
        // The response as it lies in memory: the status word, little-endian.
        const std::array<unsigned char, 2> response{static_cast<unsigned char>(c.statusWord & 0xFF),
                                                    static_cast<unsigned char>(c.statusWord >> 8)};
        EXPECT_EQ(srvPrd_Onc_STR_ERR_Chk(response.data()), c.expected);
    }
    EXPECT_EQ(srvPrd_Onc_STR_ERR_Chk(nullptr), SRVPRD_ERR_GENERAL);
}

// One transfer of each kind, with its result and the status word it reports.
struct Outcome {
    short result = 0;
    std::uint16_t status = 0;
};
using Transfer = std::function<Outcome(int station)>;

// Where mapsStatus is false, a refusal by the drive comes back as result 0, and the caller learns
// of it only from the status word.
struct NamedTransfer {
    const char* name;
    Transfer run;
    bool mapsStatus; // reports a refusal as -71..-79 itself
};

Outcome oneWordRead(int station) {
    short value = 0;
    short status = 0;
    const short r = srvPrd_Para_OneFuncComRd(station, 7, kF, &value, &status);
    return {r, static_cast<std::uint16_t>(status)};
}

Outcome oneWordWrite(int station) {
    // The group code stays 0 from the braces, which is group F, so the write goes to F08. The busy
    // test relies on this when it reads that code back.
    SPrdFnc_Data r{};
    r.nNumber = 8;
    r.wAttribute = 1;
    r.dValue = 5;
    short status = 0;
    const short result = srvPrd_Para_OneFuncComWt(station, &r, &status);
    return {result, static_cast<std::uint16_t>(status)};
}

// Attribute 22 takes its scale from the drive's n03: a read before the write.
Outcome scaledOneWordWrite(int station) {
    SPrdFnc_Data r{};
    r.nNumber = 9;
    r.wAttribute = 22;
    r.dValue = 5;
    short status = 0;
    const short result = srvPrd_Para_OneFuncComWt(station, &r, &status);
    return {result, static_cast<std::uint16_t>(status)};
}

Outcome runRead(int station) {
    std::array<unsigned short, 3> words{};
    short status = 0;
    const short r = srvPrd_Para_FuncComRd(station, 0, kF, 3, words.data(), &status);
    return {r, static_cast<std::uint16_t>(status)};
}

Outcome runWrite(int station) {
    const std::array<unsigned short, 2> words{1, 2};
    short status = 0;
    const short r = srvPrd_Para_FuncComWt(station, 20, kF, 2, words.data(), &status);
    return {r, static_cast<std::uint16_t>(status)};
}

Outcome monitorRead(int station) {
    const std::array<unsigned char, 2> numbers{7, 23};
    const std::array<unsigned char, 2> groups{0, 8};
    std::array<unsigned short, 2> values{};
    std::array<unsigned short, 2> states{};
    int count = 0;
    short status = 0;
    const short r = srvPrd_Para_MonFuncComRd(station, 2, numbers.data(), groups.data(), &count, &status,
                                             values.data(), states.data());
    return {r, static_cast<std::uint16_t>(status)};
}

// This call has no status output, so the status here is a fixed 0 and says nothing about the
// drive. That is why it is not in the table below, whose users compare the status word, and joins
// only the test that counts links.
Outcome modelText(int station) {
    std::array<char, SRVPRD_MODEL_TEXT_SIZE> text{};
    return {srvPrd_Para_InverterType(station, text.data()), 0};
}

const NamedTransfer kTransfers[] = {
    {"one-word read", oneWordRead, true},
    {"one-word write", oneWordWrite, true},
    {"scaled one-word write", scaledOneWordWrite, true},
    {"run read", runRead, false},
    {"run write", runWrite, true},
    {"monitor read", monitorRead, false},
};

class Refusal : public ::testing::TestWithParam<Line> {
protected:
    DriveLine line{GetParam()};
    LinkLedger ledger;
};

TEST_P(Refusal, EveryWriteAndTheOneWordReadMapTheStatus) {
    struct Case {
        FaultKind kind;
        Exception exception;
        std::uint16_t statusWord;
        short expected;
    };
    // Each kind of refusal with the status word it turns into and the result that follows from the
    // top four bits: IllegalAddress gives 0x4000 and so -74. The busy word 0x7004 also carries the
    // bit 0x0004, which leaves the result at -77.
    const Case cases[] = {
        {FaultKind::ExceptionAnswer, Exception::IllegalFunction, 0x1000, -71},
        {FaultKind::ExceptionAnswer, Exception::IllegalAddress, 0x4000, -74},
        {FaultKind::ExceptionAnswer, Exception::IllegalValue, 0x3000, -73},
        {FaultKind::ExceptionAnswer, Exception::DeviceFailure, 0x9000, -79},
        {FaultKind::BusyDrive, Exception::DeviceBusy, 0x7004, -77},
    };
    for (const Case& c : cases) {
        line.bank().clearFaults();
        // Set once for each case, the fault has to last through all the transfers of the inner
        // loop; clearing first keeps the previous case's fault from answering in its place.
        line.addFault(c.kind, c.exception);
        for (const NamedTransfer& t : kTransfers) {
            SCOPED_TRACE(std::string(t.name) + " refused with status word " + std::to_string(c.statusWord));
            const Outcome o = t.run(line.station());
            // The run read and the monitor read are expected to return 0 even when refused. The
            // status word is checked for all of them, so the refusal is still visible to the
            // caller.
            EXPECT_EQ(o.result, t.mapsStatus ? c.expected : 0);
            EXPECT_EQ(o.status, c.statusWord);
        }
    }
}

TEST_P(Refusal, ABusyDriveRefusesAWriteWithTheBusyBit) {
    // Here the simulated drive itself is busy, with no fault rule in play, so its own refusal has
    // to lead to the same result as the BusyDrive fault above.
    line.bank().withDrive(line.station(), [](drivesim::SimulatedDrive& d) { d.setBusy(true); });
    const Outcome o = oneWordWrite(line.station());
    EXPECT_EQ(o.result, -77);
    EXPECT_NE(o.status & 0x0004, 0);
    // F08 starts at 80 and the write would have stored 5, so 80 shows that the refusal came before
    // the word was taken.
    EXPECT_EQ(line.word(kF, 8), 80) << "nothing was written";
}

TEST_P(Refusal, EveryTransferClosesEveryLinkItOpened) {
    // The unanswered calls wait for the whole time-out, once or more for each transfer, so a short
    // one keeps the test quick.
    line.setTimeOut(linktest::kShortTimeOut);
    struct Situation {
        const char* name;
        std::function<void(DriveLine&)> arrange;
    };
    const Situation situations[] = {
        {"answered", [](DriveLine&) {}},
        {"refused", [](DriveLine& l) { l.addFault(FaultKind::ExceptionAnswer, Exception::IllegalValue); }},
        {"not answered", [](DriveLine& l) { l.addFault(FaultKind::NoAnswer); }},
        {"corrupted", [](DriveLine& l) { l.addFault(FaultKind::CorruptFrame); }},
    };
    // Works on a copy, so that the model text can be added for this test without entering the
    // shared table.
    std::vector<NamedTransfer> transfers(std::begin(kTransfers), std::end(kTransfers));
    transfers.push_back({"model text", modelText, true});
    for (const Situation& s : situations) {
        line.bank().clearFaults();
        s.arrange(line);
        for (const NamedTransfer& t : transfers) {
            SCOPED_TRACE(std::string(t.name) + ", " + s.name);
            (void)ledger.look();
            (void)t.run(line.station());
            // The look ahead of the transfer moved the starting point up to that moment, so this
            // one counts the links of a single transfer.
            const LinkLedger::Look look = ledger.look();
            // The model text opens two links in each situation, also when the drive refuses or
            // stays silent. The scaled write sends a read and then a write, yet opens one link, so
            // both travel over the same one.
            EXPECT_EQ(look.opened, std::string(t.name) == "model text" ? 2 : 1);
            // A transfer that returns early on an error without closing its link would be caught
            // here, on the failure paths as much as on the answered one.
            EXPECT_EQ(look.leftOpen, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, Refusal, ::testing::Values(Line::Simulator, Line::PseudoTerminal));

} // namespace
