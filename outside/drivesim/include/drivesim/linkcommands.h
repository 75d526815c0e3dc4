// The commands a drive takes over the link, acting on its run model. H30 chooses the sources: bit 0 the
// frequency from the link, bit 1 the run command from the link; every status word the drive answers
// reports them in bit 4 (frequency) and bit 3 (run). Link commands count only while H30 selects them;
// otherwise the keypad's command and setpoint stand, and they come back when H30 lets go.
//
//   S06  operation word: bit 0 forward, bit 1 reverse, both or neither stop; a rising bit 15 resets
//   S14  1 resets
//   S05  frequency in 0.01 Hz; S01 per unit, 20000 the maximum frequency F03; the last written counts
//   H45  1 is the mock alarm: the drive trips with kMockAlarmCode
//
//   H97  1 clears the alarm history and the data at the alarms (alarmrecords.h)
//
// A trip cuts the output at once, sets M14 bit 9 and the alarm bit of the status word and records the
// alarm (M16 the latest); the drive does not run until it is reset, which clears its current alarms. Not
// thread-safe by itself: a DriveBank guards the drives it serves.
#pragma once

#include "drivesim/codedef.h"
#include "drivesim/runmodel.h"

#include <cstdint>

namespace drivesim {

class SimulatedDrive;

namespace code {
inline constexpr std::uint16_t kH30 = registerOf(4, 30);
inline constexpr std::uint16_t kH45 = registerOf(4, 45);
inline constexpr std::uint16_t kS01 = registerOf(7, 1);
inline constexpr std::uint16_t kS05 = registerOf(7, 5);
inline constexpr std::uint16_t kS06 = registerOf(7, 6);
inline constexpr std::uint16_t kS14 = registerOf(7, 14);
inline constexpr std::uint16_t kM16 = registerOf(8, 16);
} // namespace code

// Status-word bits of the command sources.
inline constexpr std::uint16_t kStatusLinkRun = 0x0008;
inline constexpr std::uint16_t kStatusLinkFrequency = 0x0010;
// M14 bits a drive sets besides its run state: limits, trip, undervoltage.
inline constexpr std::uint16_t kM14TorqueLimit = 1U << 4;
inline constexpr std::uint16_t kM14VoltageLimit = 1U << 5;
inline constexpr std::uint16_t kM14CurrentLimit = 1U << 6;
inline constexpr std::uint16_t kM14Alarm = 1U << 9;
inline constexpr std::uint16_t kM14Undervoltage = 1U << 11;

class LinkCommands {
public:
    static constexpr std::uint16_t kMockAlarmCode = 254;

    // The status bits of the sources that an H30 word selects.
    [[nodiscard]] static constexpr std::uint16_t sourceBits(std::uint16_t h30) noexcept {
        return static_cast<std::uint16_t>(((h30 & 1U) != 0 ? kStatusLinkFrequency : 0) |
                                          ((h30 & 2U) != 0 ? kStatusLinkRun : 0));
    }

    // A word the link has stored at reg; before is the word it replaced.
    void onWrite(SimulatedDrive& drive, std::uint16_t reg, std::uint16_t before, std::uint16_t after);
    void trip(SimulatedDrive& drive, std::uint16_t alarmCode);
    void reset(SimulatedDrive& drive);
    [[nodiscard]] bool tripped() const noexcept { return tripped_; }
    // Before the run model moves on: the sources of the H30 word as it stands (the commands act from the
    // next one written), and a tripped drive stays stopped.
    void beforeAdvance(SimulatedDrive& drive);

private:
    void takeSources(SimulatedDrive& drive, std::uint16_t h30);
    void apply(SimulatedDrive& drive);

    bool linkRun_ = false;
    bool linkFrequency_ = false;
    bool tripped_ = false;
    std::uint16_t frequencyCode_ = code::kS05; // the frequency code written last
    RunModel::Command localCommand_ = RunModel::Command::Stop;
    double localHz_ = 0.0;
};

} // namespace drivesim
