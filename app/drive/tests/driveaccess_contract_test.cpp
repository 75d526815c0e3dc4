// What every DriveAccess promises its callers, run against Kestrom (the link library's simulated drive
// and a drive on a pseudo-terminal) and against the scripted drive the monitor's tests use.
#include "drive/getinverterdata.h"
#include "fakedriveaccess.h"
#include "linktest/drive_line.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

using monitortest::FakeDriveAccess;

constexpr int kGroupF = 0;
constexpr int kNumber = 7; // F07
constexpr int kGroupM = 8;
constexpr int kTypeWord = 23; // M23

enum class Kind { Fake, Simulator, PseudoTerminal };

// One drive behind one DriveAccess, and what the test asks of it.
class ContractDrive {
public:
    virtual ~ContractDrive() = default;
    virtual drovane::DriveAccess& access() = 0;
    [[nodiscard]] virtual int station() const = 0;
    // A running total; a test compares the values before and after a call.
    [[nodiscard]] virtual std::size_t exchanges() = 0;
    virtual void lacks(int group, int number) = 0;
    // Makes a coming exchange fail as a fault of the link, not as a refusal by the drive; a test
    // calls it again before each read that is to fail.
    virtual void failLink() = 0;
};

class FakeDrive final : public ContractDrive {
public:
    // Holds the two words the tests use: F07 for the writes and M23 for the reads.
    FakeDrive() {
        fake_.setWord(kGroupF, kNumber, 50);
        fake_.setWord(kGroupM, kTypeWord, 0x2004);
    }
    drovane::DriveAccess& access() override { return fake_; }
    [[nodiscard]] int station() const override { return 1; }
    [[nodiscard]] std::size_t exchanges() override { return static_cast<std::size_t>(fake_.exchanges()); }
    void lacks(int group, int number) override { fake_.removeCode(group, number); }
    void failLink() override { fake_.failNext(LUMEQA_ERR_TIMEOUT); }

private:
    FakeDriveAccess fake_{1};
};

// The access is the one object shared by the whole program, so what differs between the simulator
// and the pseudo-terminal is the line_ behind it, which has to live as long as the test uses the
// drive.
class KestromDrive final : public ContractDrive {
public:
    explicit KestromDrive(linktest::Line line) : line_(line) {}
    drovane::DriveAccess& access() override { return drovane::kestromDriveAccess(); }
    [[nodiscard]] int station() const override { return line_.station(); }
    [[nodiscard]] std::size_t exchanges() override { return line_.requests(); }
    void lacks(int group, int number) override { line_.removeCode(group, number); }
    void failLink() override {
        // A silent drive is noticed only when the time-out runs out, so this value sets how long
        // the failing read takes.
        line_.setTimeOut(linktest::kSilenceTimeOut); // the failure is a silent drive
        line_.addFault(drivesim::FaultKind::NoAnswer);
    }

private:
    linktest::DriveLine line_;
};

class DriveAccessContract : public ::testing::TestWithParam<Kind> {
protected:
    static std::unique_ptr<ContractDrive> driveOf(Kind kind) {
        if (kind == Kind::Fake) {
            return std::make_unique<FakeDrive>();
        }
        return std::make_unique<KestromDrive>(kind == Kind::Simulator ? linktest::Line::Simulator
                                                                      : linktest::Line::PseudoTerminal);
    }

    // Declared before gate_, which takes its access from here: members are built in this order and
    // destroyed in reverse, so the drive outlives the gate.
    std::unique_ptr<ContractDrive> drive_ = driveOf(GetParam());
    CGetInverterData gate_{drive_->access()};
};

// Tests both sides of the limit: 22 items are refused, 21 go through. The arrays have room for 22,
// so even the request over the limit names valid memory.
TEST_P(DriveAccessContract, MoreThanTwentyOneMonitorItemsAreRefusedWithoutAnExchange) {
    std::array<unsigned char, 22> numbers{};
    std::array<unsigned char, 22> groups{};
    std::array<unsigned short, 22> values{};
    std::array<unsigned short, 22> states{};
    numbers.fill(kTypeWord);
    groups.fill(kGroupM);
    int count = -1;
    short status = -1;
    const std::size_t before = drive_->exchanges();
    EXPECT_EQ(gate_.ReadMonitorFunctions(drive_->station(), 22, numbers.data(), groups.data(), &count,
                                         &status, values.data(), states.data()),
              -1);
    EXPECT_EQ(drive_->exchanges(), before);
    // The refusal comes from inside a gated call, so the gate must have been given back; otherwise
    // the next read would wait for ever.
    EXPECT_FALSE(gate_.inCall());

    EXPECT_EQ(gate_.ReadMonitorFunctions(drive_->station(), 21, numbers.data(), groups.data(), &count,
                                         &status, values.data(), states.data()),
              0);
    EXPECT_EQ(count, 21);
    // Index 20 is the last of the 21 items.
    EXPECT_EQ(states[20], LUMEQA_ITEM_VALID);
    // All items name the same word, M23, so the first and the last value must agree, whatever the
    // drive holds there.
    EXPECT_EQ(values[20], values[0]);
}

TEST_P(DriveAccessContract, DirectWriteMapsTheDrivesStatusAndWritesTheWord) {
    // Filled with ones so that a status never written shows up: 0xFF >> 4 is 15, not the 0
    // expected after a good write.
    std::array<unsigned char, 2> response{0xFF, 0xFF};
    const unsigned short word = 42;
    EXPECT_EQ(
        gate_.PrimitiveWrite(static_cast<short>(drive_->station()), kNumber, kGroupF, &word, response.data()),
        0);
    EXPECT_EQ(response[1] >> 4, 0);

    // The same write is repeated, now for a code the drive no longer has, so that only the drive's
    // answer differs.
    drive_->lacks(kGroupF, kNumber);
    EXPECT_EQ(
        gate_.PrimitiveWrite(static_cast<short>(drive_->station()), kNumber, kGroupF, &word, response.data()),
        SRVPRD_ERR_ABSENT)
        << "status nibble 4";
    // The response keeps the drive's raw status, in the upper four bits of its second byte, beside
    // the mapped result: 0x40 >> 4 is 4.
    EXPECT_EQ(response[1] >> 4, 4);
    EXPECT_FALSE(gate_.inCall());
}

TEST_P(DriveAccessContract, AFailedReadLeavesZeros) {
    drive_->failLink();
    // The outputs start with values other than zero, so a zero afterwards can only come from the
    // transfer having cleared them.
    short value = 77;
    short status = 77;
    // The sign tells the kinds of failure apart: a link fault is positive, a refusal by the drive
    // negative.
    EXPECT_GT(gate_.ReadOneFunction(drive_->station(), kTypeWord, kGroupM, &value, &status), 0)
        << "a link fault";
    EXPECT_EQ(value, 0);
    EXPECT_EQ(status, 0);

    const std::array<unsigned char, 2> numbers{kTypeWord, kTypeWord};
    const std::array<unsigned char, 2> groups{kGroupM, kGroupM};
    std::array<unsigned short, 2> values{9, 9};
    std::array<unsigned short, 2> states{9, 9};
    int count = 9;
    // Armed again for the monitor read, since the first fault was meant for the one-word read.
    drive_->failLink();
    EXPECT_GT(gate_.ReadMonitorFunctions(drive_->station(), 2, numbers.data(), groups.data(), &count, &status,
                                         values.data(), states.data()),
              0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(status, 0);
    // The empty braces give an array of two zeros, so both elements are checked at once.
    EXPECT_EQ(values, (std::array<unsigned short, 2>{}));
    EXPECT_EQ(states, (std::array<unsigned short, 2>{}));
}

// Runs the three tests against each of the three kinds, nine in all.
INSTANTIATE_TEST_SUITE_P(Drives, DriveAccessContract,
                         ::testing::Values(Kind::Fake, Kind::Simulator, Kind::PseudoTerminal),
                         [](const auto& tested) {
                             // The name ends the test's full name, as in
                             // Drives/DriveAccessContract.AFailedReadLeavesZeros/Fake; GoogleTest
                             // wants it unique and made of letters, digits and underscores.
                             switch (tested.param) {
                             case Kind::Fake:
                                 return "Fake";
                             case Kind::Simulator:
                                 return "Simulator";
                             default:
                                 return "PseudoTerminal";
                             }
                         });

} // namespace
