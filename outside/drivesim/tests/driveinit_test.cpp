// The drive's data initialisation: which codes each mode resets, and the busy time it starts, served
// through the bank on a clock of the test's own.
#include "drivesim/builtintables.h"
#include "drivesim/drivebank.h"
#include "drivesim/driveinit.h"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Registers = std::vector<std::uint16_t>;
using drivesim::registerOf;
using namespace std::chrono_literals;

namespace grp {
constexpr std::uint8_t kF = 0, kP = 3, kH = 4, kA = 5, kM = 8, kU = 11, kY = 14, kModel = 250, kLink = 251;
} // namespace grp

constexpr std::uint16_t kWritable = drivesim::entryflag::kWritable;

drivesim::CodeDef code(std::uint8_t group, std::uint8_t number, std::uint16_t flags = kWritable) {
    return drivesim::CodeDef{"", group, number, flags, 0, 1, 0, 9, 0};
}

// One writable code of each group a mode names, a second H and u and n code, and a monitor code.
drivesim::CodeTable smallTable() {
    return drivesim::CodeTable({code(grp::kF, 1), code(grp::kP, 1), code(grp::kH, 3), code(grp::kH, 4),
                                code(grp::kA, 1), code(grp::kM, 9, 0), code(grp::kU, 1), code(grp::kY, 1),
                                code(grp::kModel, 98), code(grp::kModel, 99), code(grp::kLink, 0),
                                code(grp::kLink, 1)});
}

TEST(DriveInitCodes, EachModeResetsItsGroups) {
    const std::uint16_t f01 = registerOf(grp::kF, 1), p01 = registerOf(grp::kP, 1);
    const std::uint16_t h03 = registerOf(grp::kH, 3), h04 = registerOf(grp::kH, 4);
    const std::uint16_t a01 = registerOf(grp::kA, 1), u01 = registerOf(grp::kU, 1);
    const std::uint16_t y01 = registerOf(grp::kY, 1);
    const std::uint16_t u98 = registerOf(grp::kModel, 98), u99 = registerOf(grp::kModel, 99);
    const std::uint16_t n00 = registerOf(grp::kLink, 0), n01 = registerOf(grp::kLink, 1);
    struct Case {
        const char* what;
        std::uint16_t reg;
        std::uint16_t value;
        Registers codes; // register order
    };
    const Case cases[] = {
        {"H03 1: every setting but u and n", h03, 1, {f01, p01, h03, h04, a01, u01, y01}},
        {"H03 2: motor 1", h03, 2, {p01, h03}},
        {"H03 3: motor 2", h03, 3, {h03, a01}},
        {"H03 4: customizable logic", h03, 4, {h03, u01}},
        {"H03 5: link settings", h03, 5, {h03, y01}},
        {"H03 6: every setting but u, n and y", h03, 6, {f01, p01, h03, h04, a01, u01}},
        {"H03 7: the code alone", h03, 7, {h03}},
        {"u99: the model data", u99, 2, {u98, u99}},
        {"n00: the link data", n00, 1, {n00, n01}},
        {"0 starts nothing", h03, 0, {}},
        {"another code starts nothing", f01, 1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drivesim::initialisedCodes(smallTable(), c.reg, c.value), c.codes) << c.what;
    }
    // A drive without the code has nothing to initialise.
    EXPECT_TRUE(drivesim::initialisedCodes(drivesim::CodeTable({code(grp::kF, 1)}), h03, 1).empty());
}

// A drive of model kind 3 at station 1 whose clock the test moves.
class DriveInitServed : public ::testing::Test {
protected:
    DriveInitServed() {
        bank.addDrive(1, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
        bank.setClock([this] { return now; });
    }
    Bytes ask(const Bytes& request, std::chrono::milliseconds later = 0ms) {
        now += later;
        return bank.serve(1, request).answer;
    }
    static Bytes writeOne(std::uint8_t group, std::uint8_t number, std::uint16_t value) {
        return {0x10,
                group,
                number,
                0,
                1,
                2,
                static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value & 0xFF)};
    }
    // A one-word read as the link makes it (a monitor read of one item): the status word, valid, value.
    static Bytes readOne(std::uint8_t group, std::uint8_t number) {
        return {0x41, 1, 0x01, 0x03, number, group};
    }
    static Bytes oneWordAnswer(std::uint16_t status, std::uint16_t value) {
        const auto byte = [](unsigned v) { return static_cast<std::uint8_t>(v & 0xFF); };
        return {
            0x41,       6, byte(status >> 8), byte(status), 0, byte(rtu::wire::kItemValid), byte(value >> 8),
            byte(value)};
    }
    static constexpr std::uint16_t kBusy = drivesim::kStatusBusy;
    template <class F>
    decltype(auto) drive(F&& f) {
        return bank.withDrive(1, std::forward<F>(f));
    }

    drivesim::DriveBank bank;
    std::chrono::steady_clock::time_point now{};
};

TEST_F(DriveInitServed, BusyForItsTimeWithTheCodesAtTheirDefaults) {
    ASSERT_EQ(ask(writeOne(grp::kF, 1, 77)), (Bytes{0x10, grp::kF, 1, 0, 1}));
    // The write that starts it is answered busy; its codes are at their defaults at once.
    EXPECT_EQ(ask(writeOne(grp::kH, 3, 1)), (Bytes{0x90, 6}));
    EXPECT_EQ(ask(readOne(grp::kF, 1)), oneWordAnswer(kBusy, 10));
    EXPECT_EQ(ask(readOne(grp::kH, 3)), oneWordAnswer(kBusy, 0));
    EXPECT_EQ(ask(writeOne(grp::kF, 1, 5)), (Bytes{0x90, 6}));
    EXPECT_EQ(ask(readOne(grp::kF, 1), 2999ms), oneWordAnswer(kBusy, 10));
    EXPECT_EQ(ask(readOne(grp::kF, 1), 1ms), oneWordAnswer(0, 10));
    EXPECT_EQ(ask(writeOne(grp::kF, 1, 5)), (Bytes{0x10, grp::kF, 1, 0, 1}));
}

TEST_F(DriveInitServed, HeldItStaysBusyUntilReleased) {
    drive([](drivesim::SimulatedDrive& d) {
        d.initialisation().setDuration(0ms);
        d.initialisation().hold(true);
    });
    EXPECT_EQ(ask(writeOne(grp::kModel, 99, 2)), (Bytes{0x90, 6}));
    EXPECT_EQ(ask(readOne(grp::kModel, 99), 10min), oneWordAnswer(kBusy, 0));
    drive([](drivesim::SimulatedDrive& d) { d.initialisation().hold(false); });
    EXPECT_EQ(ask(readOne(grp::kModel, 99)), oneWordAnswer(0, 0));
}

TEST_F(DriveInitServed, OnlyAWriteOfThatWordAloneStartsIt) {
    bank.addDrive(2, drivesim::SimulatedDrive(3, smallTable()));
    const Bytes run{0x10, grp::kH, 3, 0, 2, 4, 0, 1, 0, 1};
    EXPECT_EQ(bank.serve(2, run).answer, (Bytes{0x10, grp::kH, 3, 0, 2}));
    EXPECT_FALSE(bank.withDrive(2, [](drivesim::SimulatedDrive& d) { return d.busy(); }));
    // A standard master's single write is that word alone.
    EXPECT_EQ(ask(Bytes{0x06, grp::kLink, 0, 0, 1}), (Bytes{0x86, 6}));
    EXPECT_TRUE(drive([](drivesim::SimulatedDrive& d) { return d.busy(); }));
}

} // namespace
