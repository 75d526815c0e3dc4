// The simulated drives of one line, by station, with the faults they are told to commit. Every member
// may be called from several threads at once.
#pragma once

#include "drivesim/faultrule.h"
#include "drivesim/simulateddrive.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <stdexcept>
#include <vector>

namespace drivesim {

// What becomes of one request.
struct Served {
    FaultKind fault = FaultKind::None;  // None, NoAnswer, LateAnswer or CorruptFrame
    std::chrono::milliseconds delay{0}; // LateAnswer
    std::vector<std::uint8_t> answer;   // the answer PDU (empty for NoAnswer)
};

class DriveBank {
public:
    // Puts a drive at a station (replacing one that was there).
    void addDrive(int station, SimulatedDrive drive);
    [[nodiscard]] bool serves(int station) const;

    // One request to a station: the drive's answer with the first fault rule that hits it applied.
    // A station without a drive answers nothing (fault NoAnswer).
    [[nodiscard]] Served serve(int station, std::span<const std::uint8_t> request);

    // Rules are tried in the order they were added.
    void addFault(const FaultRule& rule);
    void clearFaults();

    // Runs f(SimulatedDrive&) under the bank's lock. Throws std::out_of_range for a station without drive.
    template <class F>
    decltype(auto) withDrive(int station, F&& f) {
        const std::lock_guard lock(mutex_);
        return f(drives_.at(station));
    }

    // The clock that moves the drives' run models on, read whenever a drive serves a request: the drive
    // moves on by the time since its station's last request. By default
    // the steady clock. Tests set a manual one.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void setClock(Clock clock);

    // Requests taken for stations with a drive since the bank was made.
    [[nodiscard]] std::size_t requestCount() const;

private:
    [[nodiscard]] const FaultRule* takeFault(int station, std::span<const std::uint8_t> request);

    mutable std::mutex mutex_;
    std::map<int, SimulatedDrive> drives_;
    std::vector<FaultRule> faults_;
    std::size_t requests_ = 0;
    Clock clock_ = [] { return std::chrono::steady_clock::now(); };
    std::map<int, std::chrono::steady_clock::time_point> lastServed_;
};

} // namespace drivesim
