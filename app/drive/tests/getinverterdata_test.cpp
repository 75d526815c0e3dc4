// The drive-access gate over a scripted drive: which calls wait for which, on two threads.
#include "drive/getinverterdata.h"
#include "fakedriveaccess.h"
#include "testsupport/tempfolder.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using monitortest::FakeDriveAccess;

constexpr int kStation = 1;
// The code the reads ask for. The writes below go to group 0, number 7, and the fixture gives the
// drive both, since a code it lacks would answer SRVPRD_ERR_ABSENT.
constexpr int kGroup = 8;
constexpr int kNumber = 23;

SPrdFnc_Data recordOf(int group, int number, double value) {
    SPrdFnc_Data record{};
    record.nGroupCode = group;
    record.nNumber = number;
    record.dValue = value;
    return record;
}

// The order in which the threads of a test finished their calls.
class Finishes {
public:
    void add(std::string who) {
        const std::lock_guard lock(lock_);
        order_.push_back(std::move(who));
    }
    [[nodiscard]] std::vector<std::string> order() const {
        const std::lock_guard lock(lock_);
        return order_;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> order_;
};

// Waits until count threads wait at the gate; false when none comes within a minute.
bool waitForWaiters(const CGetInverterData& gate, int count) {
    for (int i = 0; i < 600000 && gate.waitingCount() < count; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return gate.waitingCount() >= count;
}

class GateTest : public ::testing::Test {
protected:
    GateTest() {
        drive_.setWord(kGroup, kNumber, 0x2004);
        drive_.setWord(0, 7, 10);
    }
    short read() {
        short value = 0;
        short status = 0;
        return gate_.ReadOneFunction(kStation, kNumber, kGroup, &value, &status);
    }
    short write(double value) {
        short status = 0;
        return gate_.WriteOneFunction(kStation, recordOf(0, 7, value), &status);
    }

    // gate_ is built from drive_, so drive_ has to be declared first; destruction runs the other
    // way round and the drive outlives the gate.
    FakeDriveAccess drive_{kStation};
    CGetInverterData gate_{drive_};
    Finishes finishes_;
};

struct Interleaving {
    const char* name;
    std::function<void(GateTest&, CGetInverterData&)> second;
    bool waits; // the second call waits for the read in progress
};

void PrintTo(const Interleaving& c, std::ostream* os) {
    *os << c.name;
}

class ReadInProgress : public GateTest, public ::testing::WithParamInterface<Interleaving> {};

// The first read is held inside the drive while a second thread makes the call under test. A call
// that should wait is caught waiting at the gate before the read is released; one that should not
// has to finish while the read is still held.
TEST_P(ReadInProgress, SecondCallWaitsOrNot) {
    const Interleaving& c = GetParam();
    drive_.hold();
    std::jthread first([&] {
        EXPECT_EQ(read(), 0);
        finishes_.add("read");
    });
    // Without this the second thread could reach the gate before the read, and the case would test
    // the wrong order.
    ASSERT_TRUE(drive_.waitEntered(1));
    int readsEndedBeforeSecond = -1;
    std::jthread second([&] {
        c.second(*this, gate_);
        readsEndedBeforeSecond = drive_.finished();
        finishes_.add("second");
    });
    if (c.waits) {
        ASSERT_TRUE(waitForWaiters(gate_, 1));
        EXPECT_TRUE(finishes_.order().empty());
        drive_.release();
        first.join();
        second.join();
        // The drive's own count is used because the order in finishes_ is open here: the first
        // thread may still be on its way to add its entry. Resume makes no exchange and sees 1; a
        // second read also counts its own, which makes 2.
        EXPECT_GE(readsEndedBeforeSecond, 1) << "the second call returned after the read had ended";
    } else {
        // Joining before release() is the proof: a call that waited for the read would never come
        // back here.
        second.join();
        EXPECT_EQ(finishes_.order(), (std::vector<std::string>{"second"}));
        // The read still holds the gate: another read waits for it all the same.
        std::jthread third([&] { EXPECT_EQ(read(), 0); });
        ASSERT_TRUE(waitForWaiters(gate_, 1));
        EXPECT_EQ(drive_.exchanges(), 1);
        drive_.release();
        first.join();
        third.join();
    }
    EXPECT_EQ(drive_.maxOverlap(), 1);
    EXPECT_FALSE(gate_.inCall());
}

// The flag at the end of each row says whether the call waits. Reads, writes, Lock(true) and
// Resume() do; Lock(false) and openGate() return while the read is still in the drive.
INSTANTIATE_TEST_SUITE_P(
    Gate, ReadInProgress,
    ::testing::Values(
        Interleaving{"Read",
                     [](GateTest&, CGetInverterData& g) {
                         short v = 0;
                         EXPECT_EQ(g.ReadOneFunction(kStation, kNumber, kGroup, &v, nullptr), 0);
                     },
                     true},
        Interleaving{"MonitorRead",
                     [](GateTest&, CGetInverterData& g) {
                         const unsigned char n = kNumber;
                         const unsigned char grp = kGroup;
                         unsigned short v = 0;
                         unsigned short s = 0;
                         EXPECT_EQ(g.ReadMonitorFunctions(kStation, 1, &n, &grp, nullptr, nullptr, &v, &s),
                                   0);
                     },
                     true},
        Interleaving{"WriteWithoutLock",
                     [](GateTest&, CGetInverterData& g) {
                         EXPECT_EQ(g.WriteOneFunction(kStation, recordOf(0, 7, 3), nullptr), 0);
                     },
                     true},
        Interleaving{"DirectWrite",
                     [](GateTest&, CGetInverterData& g) {
                         const unsigned short word = 1;
                         std::array<unsigned char, 2> response{};
                         EXPECT_EQ(g.PrimitiveWrite(kStation, 7, 0, &word, response.data()), 0);
                     },
                     true},
        Interleaving{"LockedWrite",
                     [](GateTest&, CGetInverterData& g) {
                         // Lock, write and unlock run on one thread, as a write from another
                         // thread would wait for the holder.
                         EXPECT_EQ(g.Lock(true), 0);
                         EXPECT_FALSE(g.inCall()) << "the lock returns after the read";
                         EXPECT_EQ(g.WriteOneFunction(kStation, recordOf(0, 7, 4), nullptr), 0);
                         EXPECT_EQ(g.Lock(false), 0);
                     },
                     true},
        Interleaving{"Resume", [](GateTest&, CGetInverterData& g) { EXPECT_EQ(g.Resume(), 0); }, true},
        Interleaving{"Unlock", [](GateTest&, CGetInverterData& g) { EXPECT_EQ(g.Lock(false), 0); }, false},
        Interleaving{"OpenGate", [](GateTest&, CGetInverterData& g) { g.openGate(); }, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A Lock(true) that had to wait for a read takes the gate once the read ends and keeps it after
// the locking thread has finished. The unlock then comes from the test's own thread and still
// opens the gate.
TEST_F(GateTest, LockArrivingDuringAReadHoldsTheGateUntilUnlock) {
    drive_.hold();
    std::jthread reader([&] { EXPECT_EQ(read(), 0); });
    ASSERT_TRUE(drive_.waitEntered(1));
    std::jthread locker([&] { EXPECT_EQ(gate_.Lock(true), 0); });
    ASSERT_TRUE(waitForWaiters(gate_, 1));
    drive_.release();
    reader.join();
    locker.join();

    std::jthread nextRead([&] {
        EXPECT_EQ(read(), 0);
        finishes_.add("read");
    });
    ASSERT_TRUE(waitForWaiters(gate_, 1));
    EXPECT_EQ(drive_.exchanges(), 1) << "no read passes a held gate";
    // Noted before the call, because the waiting read may finish before Lock(false) has returned.
    finishes_.add("unlock");
    EXPECT_EQ(gate_.Lock(false), 0);
    nextRead.join();
    EXPECT_EQ(finishes_.order(), (std::vector<std::string>{"unlock", "read"}));
}

// Everything runs on one thread, so a call that waited where it should not would hang the test
// instead of failing an expectation.
TEST_F(GateTest, IdleLockAndUnlockReturnAtOnce) {
    EXPECT_EQ(gate_.Lock(false), 0) << "on an open gate";
    EXPECT_EQ(read(), 0) << "the gate stayed open";
    EXPECT_EQ(gate_.Lock(true), 0);
    EXPECT_EQ(write(5), 0) << "the lock's holder writes";
    EXPECT_EQ(drive_.written(0, 7), 5);
    EXPECT_EQ(gate_.Lock(false), 0);
    EXPECT_EQ(gate_.Resume(), 0) << "idle";
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(drive_.maxOverlap(), 1);
}

// Resume() lets the waiting read through although the lock was taken and no Lock(false) follows.
TEST_F(GateTest, ResumeOpensAGateALockHolds) {
    EXPECT_EQ(gate_.Lock(true), 0);
    std::jthread reader([&] { EXPECT_EQ(read(), 0); });
    ASSERT_TRUE(waitForWaiters(gate_, 1));
    EXPECT_EQ(gate_.Resume(), 0);
    reader.join();
    EXPECT_EQ(drive_.exchanges(), 1);
}

// The counterpart of the write in the idle test: there the thread that took the lock writes at
// once, here another thread has to wait for the unlock.
TEST_F(GateTest, WriteOnAThreadWithoutTheLockWaitsForTheHolder) {
    EXPECT_EQ(gate_.Lock(true), 0);
    std::jthread other([&] {
        EXPECT_EQ(write(6), 0);
        finishes_.add("write");
    });
    ASSERT_TRUE(waitForWaiters(gate_, 1));
    finishes_.add("unlock");
    EXPECT_EQ(gate_.Lock(false), 0);
    other.join();
    EXPECT_EQ(finishes_.order(), (std::vector<std::string>{"unlock", "write"}));
}

// The second read is the real check: were the gate kept after the timeout, that read would wait
// with nobody left to open it.
TEST_F(GateTest, FailuresGiveTheGateBack) {
    drive_.failNext(LUMEQA_ERR_TIMEOUT);
    EXPECT_EQ(read(), LUMEQA_ERR_TIMEOUT);
    EXPECT_FALSE(gate_.inCall());
    EXPECT_EQ(read(), 0) << "the gate is open again";
}

// The direct write: the link's open, the access and the close, as a table of outcomes.
struct DirectWriteCase {
    const char* name;
    short openResult;
    short accessResult; // forced result of the access; 0: the drive answers
    bool codePresent;
    short expected;
    // Expected closes: 0 when the open failed, as there is no link to close, otherwise 1 whatever
    // the access gave.
    int closes;
};

void PrintTo(const DirectWriteCase& c, std::ostream* os) {
    *os << c.name;
}

class DirectWrite : public GateTest, public ::testing::WithParamInterface<DirectWriteCase> {};

TEST_P(DirectWrite, ClosesEveryLinkItOpened) {
    const DirectWriteCase& c = GetParam();
    drive_.failOpens(c.openResult);
    // A forced 0 would not mean that the drive answers: the fake would take it as the exchange's
    // result and skip the write.
    if (c.accessResult != 0) {
        drive_.failNext(c.accessResult);
    }
    if (!c.codePresent) {
        drive_.removeCode(0, 7);
    }
    const unsigned short word = 321;
    std::array<unsigned char, 2> response{};
    EXPECT_EQ(gate_.PrimitiveWrite(kStation, 7, 0, &word, response.data()), c.expected);
    EXPECT_EQ(drive_.opens(), 1);
    EXPECT_EQ(drive_.closes(), c.closes);
    EXPECT_EQ(drive_.exchanges(), c.openResult == 0 ? 1 : 0);
    EXPECT_EQ(drive_.written(0, 7), c.expected == 0 ? 321 : -1);
    EXPECT_FALSE(gate_.inCall());
}

// In the last row the access itself returns 0 and the refusal stands in the response, whose second
// byte is 0x40 (0x4000 >> 8). The gate has to turn that into SRVPRD_ERR_ABSENT and still close the
// link.
INSTANTIATE_TEST_SUITE_P(
    Gate, DirectWrite,
    ::testing::Values(DirectWriteCase{"Written", 0, 0, true, 0, 1},
                      DirectWriteCase{"LinkDoesNotOpen", LUMEQA_ERR_DEVICE_OPEN, 0, true,
                                      LUMEQA_ERR_DEVICE_OPEN, 0},
                      DirectWriteCase{"AccessFails", 0, LUMEQA_ERR_TIMEOUT, true, LUMEQA_ERR_TIMEOUT, 1},
                      DirectWriteCase{"DriveLacksTheCode", 0, 0, false, SRVPRD_ERR_ABSENT, 1}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The station of the connection file's selected row, by connection target.
class CurrentStation : public ::testing::Test {
protected:
    // One data row whose station is the third field. fileOf(1, 5) selects row 1 in the first line
    // and gives the row 1,1,5,0,0,Drive,2.
    static std::string fileOf(int selected, int station) {
        std::string text =
            "INV:FLAG:CONNECTED SETTING:0001," + std::to_string(selected) + ",0,0,0\r\nTitle\r\n";
        text += "1,1," + std::to_string(station) + ",0,0,Drive,2\r\n";
        return text;
    }
    testsupport::ProgramFolder program_;
};

// Both files exist with different stations, so reading the wrong one shows: target 0 has to give 5
// from KORV.CST and target 2 has to give 7 from REZ.CON.
TEST_F(CurrentStation, TargetTwoReadsTheSingleRowFile) {
    (void)program_.write("KORV.CST", fileOf(1, 5));
    (void)program_.write("REZ.CON", fileOf(1, 7));
    short station = 0;
    EXPECT_EQ(CGetInverterData::GetCurrentStation(&station, 0), 0);
    EXPECT_EQ(station, 5);
    EXPECT_EQ(CGetInverterData::GetCurrentStation(&station, 2), 0);
    EXPECT_EQ(station, 7);
}

TEST_F(CurrentStation, NoSelectedRowOrNoFileLeavesTheStation) {
    // A value that no file here holds, so that a station written on failure would show.
    short station = 99;
    EXPECT_EQ(CGetInverterData::GetCurrentStation(&station, 0), -1) << "no file";
    (void)program_.write("KORV.CST", fileOf(0, 5));
    EXPECT_EQ(CGetInverterData::GetCurrentStation(&station, 0), -1) << "row 0";
    EXPECT_EQ(station, 99);
}

} // namespace
