/*
 * Turns register writes arriving over the link into run, setpoint, trip and reset actions on the
 * run model. For most codes it handles, onWrite ends in apply, which derives command and setpoint
 * afresh from the words the drive holds, so a word must be stored before onWrite is told of it.
 * H30 decides whether the link owns the run command, the frequency or both, and the trip latch
 * overrides link run commands until a reset. beforeAdvance refreshes sources and latch, and so
 * belongs ahead of the model's time step.
 */
#include "drivesim/linkcommands.h"

#include "drivesim/alarmrecords.h"
#include "drivesim/runmodel.h"
#include "drivesim/simulateddrive.h"

namespace drivesim {

namespace {

constexpr std::uint16_t kForward = 0x0001;
constexpr std::uint16_t kReverse = 0x0002;
constexpr std::uint16_t kResetBit = 0x8000;
constexpr double kPerUnitOfMaximum = 20000.0;
} // namespace

void LinkCommands::onWrite(SimulatedDrive& drive, std::uint16_t reg, std::uint16_t before,
                           std::uint16_t after) {
    switch (reg) {
    case code::kH30:
        takeSources(drive, after);
        break;
    case code::kS06:
        // Acts on the rising edge only: 0x0000 to 0x8000 resets, while 0x8000 to 0x8001 does not,
        // so a master repeating the bit resets once.
        if ((after & kResetBit) != 0 && (before & kResetBit) == 0) {
            reset(drive);
        }
        break;
    case code::kS14:
        if (after == 1) {
            reset(drive);
        }
        break;
    case code::kS01:
    case code::kS05:
        frequencyCode_ = reg;
        break;
    case code::kH45:
        if (after == 1) {
            trip(drive, kMockAlarmCode);
        }
        break;
    case code::kH97:
        if (after == 1) {
            clearAlarmRecords(drive);
        }
        return;
    default:
        return;
    }
    apply(drive);
}

void LinkCommands::takeSources(SimulatedDrive& drive, std::uint16_t h30) {
    RunModel& run = drive.runModel();
    const bool linkRun = (h30 & 2U) != 0;
    const bool linkFrequency = (h30 & 1U) != 0;
    // Saved only on the change to the link, so a repeated H30 write cannot replace the local
    // command with one the link gave.
    if (linkRun && !linkRun_) {
        localCommand_ = run.command();
    } else if (!linkRun && linkRun_ && run.command() != localCommand_) {
        // The 0.0 leaves the setpoint alone, since setCommand takes over only values above zero.
        run.setCommand(tripped_ ? RunModel::Command::Stop : localCommand_, 0.0);
    }
    if (linkFrequency && !linkFrequency_) {
        localHz_ = run.setpointHz();
    } else if (!linkFrequency && linkFrequency_ && run.setpointHz() != localHz_) {
        run.setSetpoint(localHz_);
    }
    linkRun_ = linkRun;
    linkFrequency_ = linkFrequency;
}

void LinkCommands::apply(SimulatedDrive& drive) {
    // The model is touched only for a change, so that a drive nobody runs keeps the words its tests set.
    RunModel& run = drive.runModel();
    if (linkRun_) {
        const std::uint16_t word = drive.word(code::kS06).value_or(0);
        const bool forward = (word & kForward) != 0;
        const bool reverse = (word & kReverse) != 0;
        // Both direction bits together count like none: 0x0003 gives Stop.
        const RunModel::Command command = tripped_ || forward == reverse ? RunModel::Command::Stop
                                          : forward                      ? RunModel::Command::Forward
                                                                         : RunModel::Command::Reverse;
        if (command != run.command()) {
            run.setCommand(command, 0.0);
        }
    }
    if (linkFrequency_) {
        const std::uint16_t word = drive.word(frequencyCode_).value_or(0);
        // With a maximum of 50 Hz, S01 = 10000 gives 25 Hz and 0xD8F0 (-10000) gives -25 Hz; S05 =
        // 5000 gives 50 Hz.
        const double hz = frequencyCode_ == code::kS01 ? static_cast<std::int16_t>(word) / kPerUnitOfMaximum *
                                                             maximumFrequencyHz(drive)
                                                       : word / 100.0;
        if (hz != run.setpointHz()) {
            run.setSetpoint(hz);
        }
    }
}

void LinkCommands::trip(SimulatedDrive& drive, std::uint16_t alarmCode) {
    tripped_ = true;
    drive.setAlarm(true);
    drive.runModel().cutOutput();
    if (const auto m14 = drive.word(code::kM14)) {
        (void)drive.setWord(code::kM14, static_cast<std::uint16_t>(*m14 | kM14Alarm));
    }
    recordAlarm(drive, alarmCode);
}

void LinkCommands::reset(SimulatedDrive& drive) {
    if (!tripped_) {
        return;
    }
    tripped_ = false;
    drive.setAlarm(false);
    clearCurrentAlarms(drive);
    if (const auto m14 = drive.word(code::kM14)) {
        (void)drive.setWord(code::kM14, static_cast<std::uint16_t>(*m14 & ~kM14Alarm));
    }
    (void)drive.setWord(code::kH45, 0);
    // Runs with the latch already cleared, so a direction bit still standing in S06 starts the
    // drive again at once when the link owns the run command.
    apply(drive);
}

void LinkCommands::beforeAdvance(SimulatedDrive& drive) {
    // H30 may have been set without the link (a test, a table's default): it counts all the same.
    takeSources(drive, drive.word(code::kH30).value_or(0));
    if (tripped_ && drive.runModel().command() != RunModel::Command::Stop) {
        drive.runModel().cutOutput();
    }
}

} // namespace drivesim
