// The motion of a simulated drive run from its own keypad: a run command (forward, reverse, stop) and a
// frequency setpoint; the output frequency ramps toward the setpoint, within the maximum frequency F03,
// at the rates of F07 (acceleration) and F08 (deceleration): the time for 0 to the maximum frequency,
// 50 Hz in 5 s for a drive without them. The model writes what a monitor reads, in each of those codes
// the drive has: the terminals (W40 inputs: FWD bit 0, REV bit 1, X1.. from bit 2; W41 outputs: Y1..Y5
// bits 0..4, relay 30 bit 8, each the function assigned in E20..E24 and E27, 1000 and up inverted), the
// state word M14 (bit 3 output on, 7 accelerating, 8 decelerating) and the output frequency M09.
// The same terminals go to M53 and M15, and the model derives what a monitor shows of a running motor
// (a 4-pole motor on a fan-like load, 400 V at the maximum frequency): frequency command, current, V/f
// voltage, torque, DC link voltage with ripple, speed, temperatures that rise while it runs, input
// power and energy, run time, startups and peak current, each in the M and W codes the drive has.
// Not thread-safe by itself: a DriveBank guards the drives it serves.
#pragma once

#include <chrono>
#include <cstdint>

namespace drivesim {

class SimulatedDrive;

// The drive's maximum frequency F03 in Hz as the run model reads it; 50 Hz for a drive without it.
[[nodiscard]] double maximumFrequencyHz(const SimulatedDrive& drive);

class RunModel {
public:
    enum class Command { Stop, Forward, Reverse };

    // The model writes nothing until it is first given a command or inputs, so a drive that nobody runs
    // keeps the words its tests set.
    // setpointHz of 0 or less keeps the last setpoint.
    void setCommand(Command command, double setpointHz);
    [[nodiscard]] Command command() const noexcept { return command_; }
    // A setpoint from the link, 0 included; a trip stops the output at once.
    void setSetpoint(double hz) noexcept {
        setpointHz_ = hz > 0 ? hz : 0.0;
        engaged_ = true;
    }
    void cutOutput() noexcept {
        command_ = Command::Stop;
        outputHz_ = 0.0;
        engaged_ = true;
    }
    // The X terminals, X1 in bit 0.
    void setInputs(std::uint16_t bits) noexcept {
        inputs_ = bits;
        engaged_ = true;
    }
    [[nodiscard]] std::uint16_t inputs() const noexcept { return inputs_; }

    // Moves the drive on by elapsed and writes its words.
    void advance(std::chrono::milliseconds elapsed, SimulatedDrive& drive);

    // Versions, option card and capacity as a drive shows them from power-on; tests may change them.
    static void writeSystemWords(SimulatedDrive& drive);

    // Output frequency in Hz, negative in reverse.
    [[nodiscard]] double outputHz() const noexcept { return outputHz_; }
    [[nodiscard]] double setpointHz() const noexcept { return setpointHz_; }

    [[nodiscard]] int startups() const noexcept { return startups_; }
    [[nodiscard]] double energyKwh() const noexcept { return energyKwh_; }

private:
    void writeWords(SimulatedDrive& drive, double step) const;
    void advanceCounters(double seconds, double step, double maxHz);
    void writeDerivedWords(SimulatedDrive& drive, double maxHz) const;
    [[nodiscard]] bool functionOn(int function, SimulatedDrive& drive) const;

    Command command_ = Command::Stop;
    double setpointHz_ = 0.0;
    double outputHz_ = 0.0;
    double target_ = 0.0; // within F03, signed
    std::uint16_t inputs_ = 0;
    bool engaged_ = false;
    // Derived state.
    double currentA_ = 0.0;
    double torquePercent_ = 0.0;
    double powerKw_ = 0.0;
    double peakCurrentA_ = 0.0;
    double energyKwh_ = 0.0;
    double runSeconds_ = 0.0;
    double clockSeconds_ = 0.0;
    double heatSinkC_ = 30.0;
    double internalC_ = 30.0;
    double heatSinkPeakC_ = 30.0;
    int startups_ = 0;
};

} // namespace drivesim
