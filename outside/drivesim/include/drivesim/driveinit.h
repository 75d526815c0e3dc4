// A simulated drive's data initialisation. A write of one word, not 0, to H03, u99 or n00 starts it:
// the codes of the chosen mode go back to their defaults (the written code among them) and the drive is
// busy until the initialisation's time has passed. Meanwhile it refuses writes and its one-word reads
// carry the busy bit, as a real drive does while it rewrites its memory. The write that starts it is
// answered busy as well.
//
// H03 1 resets every writable code but those of groups u and n, 2 the motor 1 group P, 3 the motor 2
// group A, 4 the customizable logic U, 5 the link settings y, 6 what 1 does but y; u99 resets group u,
// n00 group n; any other value the written code alone.
// Not thread-safe by itself: a DriveBank guards the drives it serves.
#pragma once

#include "drivesim/codetable.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace drivesim {

class SimulatedDrive;

// The registers that a write of value to reg resets; none when the write starts no initialisation.
[[nodiscard]] std::vector<std::uint16_t> initialisedCodes(const CodeTable& table, std::uint16_t reg,
                                                          std::uint16_t value);

class DriveInit {
public:
    static constexpr std::chrono::milliseconds kDefaultDuration{3000};

    // How long an initialisation keeps the drive busy.
    void setDuration(std::chrono::milliseconds duration) noexcept { duration_ = duration; }
    [[nodiscard]] std::chrono::milliseconds duration() const noexcept { return duration_; }
    // Held, a running initialisation does not end however long it runs; released, it ends once its time
    // has passed.
    void hold(bool held) noexcept { held_ = held; }
    [[nodiscard]] bool running() const noexcept { return running_; }

    // After a one-word write of value to reg was stored: starts the initialisation that it asks for.
    // True when one started and takes time (the drive is then busy); one of no duration is done at once.
    bool start(SimulatedDrive& drive, std::uint16_t reg, std::uint16_t value);
    // Moves a running initialisation on by elapsed; at its end the drive is no longer busy.
    void advance(std::chrono::milliseconds elapsed, SimulatedDrive& drive);

private:
    std::chrono::milliseconds duration_ = kDefaultDuration;
    std::chrono::milliseconds left_{0};
    bool held_ = false;
    bool running_ = false;
};

} // namespace drivesim
