// The motor auto-tuning of a simulated drive. Writing a word with a non-zero low byte to a motor's
// tuning command (P04, A18, b18 for motors 1..3) starts a run; writing 0 stops it. A run takes five steps
// of the step time, shown as status 1..5 in M76, then writes new words into those of its motor's result
// codes the drive has, and ends with status 0 and the command word 0. A stop ends a run with status 30
// at once and leaves the results; a failing run shows 20 for one step, then 30. M76 is served beside the
// table: a drive has it whether its table names it or not, and it cannot be written. A drive whose motor
// runs (a run command or an output frequency) refuses a tuning command other than 0 as an illegal value.
// Not thread-safe by itself: a DriveBank guards the drives it serves.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

namespace drivesim {

class SimulatedDrive;

class TuningModel {
public:
    static constexpr std::uint16_t kIdle = 0;
    static constexpr std::uint16_t kFailed = 20;
    static constexpr std::uint16_t kEnded = 30;
    static constexpr int kSteps = 5;

    // The status word's register, M76.
    [[nodiscard]] static std::uint16_t statusRegister() noexcept;

    [[nodiscard]] std::uint16_t status() const noexcept { return status_; }
    [[nodiscard]] bool running() const noexcept { return motor_ != 0; }

    // 0: a run ends at the command write. Default 1000 ms, as a real drive paces it.
    void setStepTime(std::chrono::milliseconds step) noexcept { step_ = step; }
    // A run fails when it reaches step n (1..5); 0: runs do not fail.
    void setFailAtStep(int step) noexcept { failAt_ = step; }
    // The words a run leaves in result codes, by register; codes not named get a word of their own.
    void setResultWords(std::map<std::uint16_t, std::uint16_t> words) { results_ = std::move(words); }

    // True when a write of value to reg is a tuning command the drive refuses: one that would start a
    // run while the run model turns the motor.
    [[nodiscard]] bool refuses(std::uint16_t reg, std::uint16_t value, SimulatedDrive& drive) const;
    // A word was stored at reg: a tuning command starts or stops a run.
    void wordWritten(std::uint16_t reg, std::uint16_t value, SimulatedDrive& drive);
    // Moves a run on by elapsed.
    void advance(std::chrono::milliseconds elapsed, SimulatedDrive& drive);

private:
    void step(SimulatedDrive& drive);
    void finish(SimulatedDrive& drive);
    void end(std::uint16_t status, SimulatedDrive& drive);

    std::chrono::milliseconds step_{1000};
    std::chrono::milliseconds elapsed_{0};
    int failAt_ = 0;
    std::map<std::uint16_t, std::uint16_t> results_;
    std::uint16_t status_ = kIdle;
    int motor_ = 0; // 1..3 while a run goes on
    bool failing_ = false;
    bool ending_ = false; // the model writes the command word itself
};

} // namespace drivesim
