// The motor auto-tuning of a simulated drive, driven through the bank's requests on a manual clock: a
// run's states and results, a stop, a failure, the in-process drive's instant run, and the program's
// options.
#include "drivesim/drivebank.h"
#include "drivesim/runmodel.h"
#include "drivesim/tablefile.h"
#include "drivesimtest/drivesimprocess.h"
#include "rtu/modbusport.h"
#include "rtu/rtuframe.h"
#include "rtu/serialio.h"
#include "rtu/wireprotocol.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using drivesim::CodeDef;
using drivesim::registerOf;
using drivesim::TuningModel;
using namespace std::chrono_literals;

constexpr int kStation = 1;
// Motor 1 is tuned through codes of group 3 and motor 2 through group 5: P04 and A18 take the
// commands, the other codes receive results.
constexpr std::uint8_t kP = 3;
constexpr std::uint8_t kA = 5;
const std::uint16_t kM76 = TuningModel::statusRegister();
const std::uint16_t kP04 = registerOf(kP, 4);
const std::uint16_t kP06 = registerOf(kP, 6);
const std::uint16_t kP07 = registerOf(kP, 7);
const std::uint16_t kP08 = registerOf(kP, 8);
const std::uint16_t kA18 = registerOf(kA, 18);
const std::uint16_t kA20 = registerOf(kA, 20);

// The upper limit can be set so that a code may start at its limit, as P07 does below.
CodeDef code(std::string name, std::uint8_t group, std::uint8_t number, std::uint16_t word,
             std::uint16_t upper = 0xFFFF) {
    return CodeDef{std::move(name), group, number, 0x0005, 0, 1, word, upper, 0};
}

// Function 06 answers an accepted write by repeating the request, so the tests also use this as
// the expected answer.
Bytes writePdu(std::uint16_t reg, std::uint16_t value) {
    return {0x06, static_cast<std::uint8_t>(reg >> 8), static_cast<std::uint8_t>(reg & 0xFF),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)};
}

// Motor 1 with P06 (free), P07 (at its upper limit), P08; motor 2 with A20; no b codes.
class Tuning : public ::testing::Test {
protected:
    Tuning() {
        bank_.addDrive(kStation,
                       drivesim::SimulatedDrive(
                           3, drivesim::CodeTable({code("P04", kP, 4, 0), code("P06", kP, 6, 100),
                                                   code("P07", kP, 7, 50, 50), code("P08", kP, 8, 7),
                                                   code("A18", kA, 18, 0), code("A20", kA, 20, 9)})));
        bank_.setClock([this] { return now_; });
        (void)read(kM76); // the first request sets the drive's clock
    }

    template <class F>
    void withDrive(F&& f) {
        bank_.withDrive(kStation, std::forward<F>(f));
    }
    std::uint16_t read(std::uint16_t reg) {
        const Bytes pdu{0x03, static_cast<std::uint8_t>(reg >> 8), static_cast<std::uint8_t>(reg & 0xFF), 0,
                        1};
        // Serving any request first moves the drive on to the bank's time, so a read shows the
        // state as of now_.
        const Bytes answer = bank_.serve(kStation, pdu).answer;
        EXPECT_EQ(answer.size(), 4u) << "register " << reg;
        // ASSERT cannot be used in a function that returns a value, so a refusal is recorded above
        // and 0xDEAD handed back.
        return answer.size() == 4 ? static_cast<std::uint16_t>(answer[2] << 8 | answer[3]) : 0xDEAD;
    }
    Bytes write(std::uint16_t reg, std::uint16_t value) {
        return bank_.serve(kStation, writePdu(reg, value)).answer;
    }
    // The status after time has passed.
    std::uint16_t statusAfter(std::chrono::milliseconds elapsed) {
        // Time must be added before the read, as the read is what brings it to the drive.
        now_ += elapsed;
        return read(kM76);
    }

    drivesim::DriveBank bank_;
    std::chrono::steady_clock::time_point now_{};
};

TEST_F(Tuning, ARunStepsThroughItsStatesAndLeavesNewResultsOfItsMotorOnly) {
    // Gives P08 a fixed result. Codes without one get a result derived from their present word.
    withDrive([](drivesim::SimulatedDrive& d) { d.tuning().setResultWords({{kP08, 42}}); });
    EXPECT_EQ(read(kM76), 0);
    EXPECT_EQ(write(kP04, 0x0001), writePdu(kP04, 1));
    EXPECT_EQ(read(kM76), 1);
    // A step lasts one second, so at 999 ms the run is still in its first. The loop below then
    // reads at 1999, 2999, 3999 and 4999 ms, each time 1 ms before the next change.
    EXPECT_EQ(statusAfter(999ms), 1);
    for (std::uint16_t status = 2; status <= 5; ++status) {
        EXPECT_EQ(statusAfter(1000ms), status);
        EXPECT_EQ(read(kP06), 100) << "results come at the end";
    }
    // The write is acknowledged but changes nothing: the run still ends on its first schedule, and
    // A20 stays as it was.
    EXPECT_EQ(write(kP04, 0x0102), writePdu(kP04, 0x0102)) << "a running tuning ignores a second start";
    EXPECT_EQ(statusAfter(1000ms), 0);
    EXPECT_EQ(read(kP04), 0);
    // A result is the old word plus one, 100 to 101. P07 already stands at its upper limit of 50,
    // so it goes down to 49 instead.
    EXPECT_EQ(read(kP06), 101);
    EXPECT_EQ(read(kP07), 49) << "within the limits";
    EXPECT_EQ(read(kP08), 42) << "the word given";
    EXPECT_EQ(read(kA20), 9) << "another motor's";

    EXPECT_EQ(write(kA18, 0x0200), writePdu(kA18, 0x0200));
    EXPECT_EQ(read(kM76), 0) << "a word with a zero low byte starts nothing";
    EXPECT_EQ(write(kA18, 1), writePdu(kA18, 1));
    // Five steps of one second are over at exactly 5000 ms, so the end of the last step already
    // counts as finished.
    EXPECT_EQ(statusAfter(5000ms), 0);
    EXPECT_EQ(read(kA20), 10);
    // The second motor's run left the first motor's result alone.
    EXPECT_EQ(read(kP06), 101);
}

TEST_F(Tuning, AStopEndsWithoutResultsAndAFailureShowsForOneStep) {
    (void)write(kP04, 1);
    EXPECT_EQ(statusAfter(2000ms), 3);
    (void)write(kA18, 0);
    EXPECT_EQ(read(kM76), 3) << "another motor's command stops nothing";
    (void)write(kP04, 0);
    EXPECT_EQ(read(kM76), TuningModel::kEnded);
    // The ended state stays until another run starts; it does not fall back to 0 with time, as the
    // status of a completed run does at once.
    EXPECT_EQ(statusAfter(10000ms), TuningModel::kEnded);
    EXPECT_EQ(read(kP06), 100);

    // The setting holds for the run started next, which begins straight from the ended state.
    withDrive([](drivesim::SimulatedDrive& d) { d.tuning().setFailAtStep(3); });
    (void)write(kP04, 1);
    EXPECT_EQ(statusAfter(1000ms), 2);
    EXPECT_EQ(statusAfter(1000ms), TuningModel::kFailed);
    // While the failure shows, the command word is still set; it is cleared one step later,
    // together with the change to ended.
    EXPECT_EQ(read(kP04), 1);
    EXPECT_EQ(statusAfter(1000ms), TuningModel::kEnded);
    EXPECT_EQ(read(kP04), 0);
    EXPECT_EQ(read(kP06), 100);
}

TEST_F(Tuning, WithoutAStepTimeARunEndsAtItsCommandAndTheStatusCannotBeWritten) {
    // With no step time the write itself carries the run through to its results, so the clock
    // never has to move.
    withDrive([](drivesim::SimulatedDrive& d) { d.tuning().setStepTime(0ms); });
    (void)write(kP04, 3);
    // 3 also starts a run: what counts is a low byte other than zero.
    EXPECT_EQ(read(kM76), 0);
    EXPECT_EQ(read(kP06), 101);
    EXPECT_EQ(read(kP04), 0);
    // The status register can be read but not written, and a write is refused as if the address
    // were absent.
    EXPECT_EQ(write(kM76, 5), (Bytes{0x86, static_cast<std::uint8_t>(rtu::wire::Exception::IllegalAddress)}));
}

TEST_F(Tuning, ARunningMotorRefusesAStartButTakesAStop) {
    const Bytes refused{0x86, static_cast<std::uint8_t>(rtu::wire::Exception::IllegalValue)};
    withDrive([](drivesim::SimulatedDrive& d) {
        d.runModel().setCommand(drivesim::RunModel::Command::Forward, 10.0);
    });
    // The clock has not moved since the command, so the output is still at zero: the run command
    // alone is enough for the refusal.
    EXPECT_EQ(write(kP04, 1), refused);
    EXPECT_EQ(read(kP04), 0) << "nothing stored";
    EXPECT_EQ(read(kM76), 0) << "no run started";
    // Writing 0 is a stop, which is taken even with nothing to stop.
    EXPECT_EQ(write(kP04, 0), writePdu(kP04, 0));
    EXPECT_EQ(write(kP06, 5), writePdu(kP06, 5)) << "other codes are written as ever";

    withDrive(
        [](drivesim::SimulatedDrive& d) { d.runModel().setCommand(drivesim::RunModel::Command::Stop, 0); });
    now_ += 60s; // the output has run down
    (void)read(kM76);
    // The same write that was refused above is now accepted, and the run is in its first step.
    EXPECT_EQ(write(kP04, 1), writePdu(kP04, 1));
    EXPECT_EQ(read(kM76), 1);
}

// The program's options, over its pseudo-terminal.
class Client {
public:
    explicit Client(const std::string& path) {
        EXPECT_EQ(port_.open(rtu::LineSettings{path, 38400, 'N', 2}), 0);
    }

    // The request must hold at least its function byte, which decides the expected answer length.
    // The frame gets its station and CRC here, and both are taken off the answer again. A failed
    // send gives an empty result.
    Bytes exchange(const Bytes& pdu) {
        if (rtu::writeAll(port_.fd(), rtu::buildFrame(kStation, pdu)) != 0) {
            return {};
        }
        rtu::ReadLimits limits;
        limits.firstByteBy = rtu::Clock::now() + 2s;
        const auto answer = rtu::readFrame(
            port_.fd(), [&](auto head) { return rtu::wire::answerFrameLength(head, pdu[0]); }, limits);
        const auto body = rtu::pduOf(answer.bytes);
        return Bytes(body.begin(), body.end());
    }
    std::uint16_t read(std::uint16_t reg) {
        const Bytes answer = exchange(
            {0x03, static_cast<std::uint8_t>(reg >> 8), static_cast<std::uint8_t>(reg & 0xFF), 0, 1});
        // Any answer that is not four bytes long, such as a refusal or an empty result, reads as
        // 0xDEAD.
        return answer.size() == 4 ? static_cast<std::uint16_t>(answer[2] << 8 | answer[3]) : 0xDEAD;
    }

private:
    rtu::ModbusPort port_;
};

TEST(TuningProgram, TakesTheStepTimeAndTheFailingStep) {
    // The addresses come from the shipped table, so the test relies on the names P04 and P06 and
    // not on fixed registers.
    const auto shipped = drivesim::loadTableFile(3, testsupport::builtProgramFolder() / "K4500.fpb");
    ASSERT_TRUE(shipped);
    const CodeDef* p04 = nullptr;
    const CodeDef* p06 = nullptr;
    for (const CodeDef& c : shipped->codes()) {
        p04 = c.name == "P04" ? &c : p04;
        p06 = c.name == "P06" ? &c : p06;
    }
    // Both codes are used through their pointers below, so the test must stop here if either name
    // is absent.
    ASSERT_TRUE(p04 != nullptr && p06 != nullptr);
    {
        // The inner block ends this process and its client before the second process starts with
        // other options.
        drivesimtest::DriveSimProcess process({"--tuning-step", "0", "1:3"});
        Client client(process.path());
        const std::uint16_t before = client.read(p06->address());
        EXPECT_EQ(client.exchange(writePdu(p04->address(), 1)), writePdu(p04->address(), 1));
        EXPECT_EQ(client.read(kM76), 0);
        // Checks just for a change, because the result depends on the word and limit in the
        // shipped table.
        EXPECT_NE(client.read(p06->address()), before);
    }
    drivesimtest::DriveSimProcess process({"--tuning-step", "60000", "--tuning-fail", "1", "1:3"});
    Client client(process.path());
    (void)client.exchange(writePdu(p04->address(), 1));
    // Failing at step 1 shows right after the start, and the 60 s step keeps it in view however
    // slowly the real-time exchange runs.
    EXPECT_EQ(client.read(kM76), TuningModel::kFailed) << "failed at once, shown for a long step";
    EXPECT_EQ(process.stop(), 0);
}

} // namespace
