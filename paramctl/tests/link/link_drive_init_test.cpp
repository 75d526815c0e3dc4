// A drive's data initialisation as the one-code transfers see it: the write that starts it answers
// busy with bit 2 of its status, one-word reads carry bit 2 until the drive is done, and writes are
// refused meanwhile.
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "linktest/drive_line.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using linktest::DriveLine;
using linktest::Line;
using namespace std::chrono_literals;

constexpr int kF = 0, kH = 4;
constexpr std::uint16_t kBusyBit = 0x0004;

SPrdFnc_Data record(int group, int number, double value) {
    SPrdFnc_Data r{};
    r.nGroupCode = group;
    r.nNumber = number;
    r.wAttribute = 1;
    r.dValue = value;
    return r;
}

class DriveInitialisation : public ::testing::TestWithParam<Line> {
protected:
    DriveInitialisation() {
        init([](drivesim::DriveInit& i) {
            // With no duration, the hold alone keeps the drive busy, so the test decides when it
            // ends and does not depend on timing.
            i.setDuration(0ms);
            i.hold(true);
        });
    }
    template <class F>
    void init(F&& f) {
        line.bank().withDrive(line.station(), [&](drivesim::SimulatedDrive& d) { f(d.initialisation()); });
    }
    struct Read {
        short result;
        short value;
        std::uint16_t status;
    };
    Read read(int group, int number) {
        // Starts at -1, so a call that stores no value cannot pass for a read of 0.
        short value = -1;
        short status = 0;
        const short r = srvPrd_Para_OneFuncComRd(line.station(), number, group, &value, &status);
        // The status goes to unsigned so that testing its bits involves no sign extension.
        return {r, value, static_cast<std::uint16_t>(status)};
    }

    DriveLine line{GetParam()};
};

TEST_P(DriveInitialisation, BusyUntilTheDriveIsDoneThenAtTheDefaults) {
    // A value other than the default 10, so the read during the busy phase shows that the defaults
    // are already in place.
    line.setWord(kF, 1, 77);
    const SPrdFnc_Data h03 = record(kH, 3, 1);
    short status = 0;
    const short started = srvPrd_Para_OneFuncComWt(line.station(), &h03, &status);
    EXPECT_NE(started, 0);
    EXPECT_NE(static_cast<std::uint16_t>(status) & kBusyBit, 0);

    const Read busy = read(kF, 1);
    EXPECT_EQ(busy.result, 0);
    EXPECT_EQ(busy.value, 10);
    EXPECT_NE(busy.status & kBusyBit, 0);
    const SPrdFnc_Data f01 = record(kF, 1, 5);
    EXPECT_NE(srvPrd_Para_OneFuncComWt(line.station(), &f01, &status), 0);

    // Nothing else holds the drive, so the next read finds it done and H03 back at 0.
    init([](drivesim::DriveInit& i) { i.hold(false); });
    const Read done = read(kH, 3);
    EXPECT_EQ(done.result, 0);
    EXPECT_EQ(done.value, 0);
    EXPECT_EQ(done.status & kBusyBit, 0);
    // The same record was refused while busy; its acceptance now shows that the refusal came from
    // the state and not from the value.
    EXPECT_EQ(srvPrd_Para_OneFuncComWt(line.station(), &f01, &status), 0);
    EXPECT_EQ(line.word(kF, 1), 5);
}

INSTANTIATE_TEST_SUITE_P(Lines, DriveInitialisation,
                         ::testing::Values(Line::Simulator, Line::PseudoTerminal));

} // namespace
