/*
 * Simulates the tuning of up to three motors, one at a time. A write to a motor's command code
 * starts a run, advance moves the status on as time passes, and the end of the run writes the
 * result codes and sets the command back to 0. Control goes round in a circle: the drive's setWord
 * calls wordWritten, and the model itself writes through setWord.
 */
#include "drivesim/tuningmodel.h"

#include "drivesim/runmodel.h"
#include "drivesim/simulateddrive.h"
#include "drivesim/wiregroups.h"

#include <array>
#include <string_view>

namespace drivesim {

namespace {

constexpr std::uint8_t kStatusNumber = 76;

struct Motor {
    std::string_view command;
    std::array<std::string_view, 11> results; // empty names past the motor's last
};

// The position gives the motor number, so b18 in third place commands motor 3.
constexpr std::array<Motor, 3> kMotors{{
    {"P04", {"P06", "P07", "P08", "P12", "P13", "P14", "P15", "P16", "P53", "P55", "P56"}},
    {"A18", {"A20", "A21", "A22", "A26", "A27", "A28", "A29", "A30"}},
    {"b18", {"b20", "b21", "b22", "b26", "b27", "b28", "b29", "b30"}},
}};

// Gives null when the drive's table lacks the name. The pointer leads into that table and must not
// be kept across a table load.
const CodeDef* codeNamed(const SimulatedDrive& drive, std::string_view name) {
    for (const CodeDef& code : drive.table().codes()) {
        if (code.name == name) {
            return &code;
        }
    }
    return nullptr;
}

// The motor (1..3) whose tuning command lives at reg, 0 for none.
int motorOfCommand(const SimulatedDrive& drive, std::uint16_t reg) {
    for (std::size_t i = 0; i < kMotors.size(); ++i) {
        const CodeDef* code = codeNamed(drive, kMotors[i].command);
        if (code != nullptr && code->address() == reg) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// A word unlike old, within the code's limits when it has any.
std::uint16_t freshWord(const CodeDef& code, std::uint16_t old) {
    const auto up = static_cast<std::uint16_t>(old + 1);
    const auto down = static_cast<std::uint16_t>(old - 1);
    // Equal or reversed limits count as no limits; up then wraps from 0xFFFF to 0.
    if (code.upperWord <= code.lowerWord) {
        return up;
    }
    const auto within = [&](std::uint16_t w) { return w >= code.lowerWord && w <= code.upperWord; };
    if (within(up)) {
        return up;
    }
    if (within(down)) {
        return down;
    }
    // Reached when old lies well outside the limits: 50 with limits 10 to 20 gives 10.
    return old != code.lowerWord ? code.lowerWord : code.upperWord;
}

} // namespace

std::uint16_t TuningModel::statusRegister() noexcept {
    return registerOf(group::kM, kStatusNumber);
}

// Zero is let through at any time so that a tuning can be stopped. Any other command needs a drive
// with no run command and zero output frequency.
bool TuningModel::refuses(std::uint16_t reg, std::uint16_t value, SimulatedDrive& drive) const {
    if (value == 0 || motorOfCommand(drive, reg) == 0) {
        return false;
    }
    const RunModel& run = drive.runModel();
    return run.command() != RunModel::Command::Stop || run.outputHz() != 0.0;
}

void TuningModel::wordWritten(std::uint16_t reg, std::uint16_t value, SimulatedDrive& drive) {
    if (ending_) {
        return;
    }
    const int motor = motorOfCommand(drive, reg);
    if (motor == 0) {
        return;
    }
    if (value == 0) {
        // A zero written to another motor's command leaves the running tuning alone.
        if (motor_ == motor) {
            end(kEnded, drive);
        }
        return;
    }
    // Only the low byte starts a tuning, so 0x0100 is stored but starts nothing. A second start
    // during a run is ignored.
    if ((value & 0xFF) == 0 || running()) {
        return;
    }
    motor_ = motor;
    elapsed_ = std::chrono::milliseconds(0);
    failing_ = false;
    status_ = 0;
    step(drive);
    // With a step time of zero the whole tuning runs to its end within the write.
    while (running() && step_.count() <= 0) {
        step(drive);
    }
}

void TuningModel::advance(std::chrono::milliseconds elapsed, SimulatedDrive& drive) {
    if (!running()) {
        return;
    }
    elapsed_ += elapsed;
    // Time left over counts towards the next step: with steps of 100 ms, 250 ms makes two steps
    // and keeps 50.
    while (running() && elapsed_ >= step_) {
        elapsed_ -= step_;
        step(drive);
    }
}

void TuningModel::step(SimulatedDrive& drive) {
    // A failure stays readable in the status for one step before the tuning ends.
    if (failing_) {
        end(kEnded, drive);
    } else if (status_ >= kSteps) {
        finish(drive);
    } else {
        status_ = static_cast<std::uint16_t>(status_ + 1);
        if (status_ == failAt_) {
            status_ = kFailed;
            failing_ = true;
        }
    }
}

void TuningModel::finish(SimulatedDrive& drive) {
    for (const std::string_view name : kMotors[static_cast<std::size_t>(motor_ - 1)].results) {
        const CodeDef* code = name.empty() ? nullptr : codeNamed(drive, name);
        if (code == nullptr) {
            continue;
        }
        // A result given beforehand wins; otherwise the word is changed so that the tuning leaves
        // a visible trace.
        const auto given = results_.find(code->address());
        const std::uint16_t old = drive.word(code->address()).value_or(0);
        (void)drive.setWord(code->address(), given != results_.end() ? given->second : freshWord(*code, old));
    }
    // Must come after the loop, as end sets motor_ to 0 and the result list is picked by motor_.
    end(kIdle, drive);
}

void TuningModel::end(std::uint16_t status, SimulatedDrive& drive) {
    const CodeDef* command = codeNamed(drive, kMotors[static_cast<std::size_t>(motor_ - 1)].command);
    status_ = status;
    motor_ = 0;
    failing_ = false;
    if (command != nullptr) {
        // Makes wordWritten pass over this clearing write, which is the model's own and not a
        // command from outside.
        ending_ = true;
        (void)drive.setWord(command->address(), 0);
        ending_ = false;
    }
}

} // namespace drivesim
