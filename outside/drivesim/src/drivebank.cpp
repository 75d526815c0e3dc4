/*
 * Holds simulated drives by station number and answers their requests under one mutex. serve first
 * moves the station's drive on by the time since its last request, then looks for a fault rule and
 * gives, delays, spoils or withholds the answer. Here time passes for a drive when a request for
 * it comes in.
 */
#include "drivesim/drivebank.h"

#include "drivesim/requesthandler.h"

#include <algorithm>

namespace drivesim {

void DriveBank::addDrive(int station, SimulatedDrive drive) {
    const std::lock_guard lock(mutex_);
    drives_.insert_or_assign(station, std::move(drive));
}

bool DriveBank::serves(int station) const {
    const std::lock_guard lock(mutex_);
    return drives_.contains(station);
}

void DriveBank::addFault(const FaultRule& rule) {
    const std::lock_guard lock(mutex_);
    faults_.push_back(rule);
}

void DriveBank::clearFaults() {
    const std::lock_guard lock(mutex_);
    faults_.clear();
}

void DriveBank::setClock(Clock clock) {
    const std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
    // Times taken from the old clock cannot be compared with the new one's, so the next request to
    // a station counts as its first.
    lastServed_.clear();
}

std::size_t DriveBank::requestCount() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

// The caller holds mutex_; the pointer leads into faults_ and is good only while it does. Rules
// are tried in the order added and the first match wins.
const FaultRule* DriveBank::takeFault(int station, std::span<const std::uint8_t> request) {
    const std::vector<std::uint16_t> registers = requestRegisters(request);
    for (FaultRule& rule : faults_) {
        // Station 0 stands for any station; times 0 marks a used-up rule, and a negative count is
        // never used up.
        if (rule.times == 0 || (rule.station != 0 && rule.station != station)) {
            continue;
        }
        const bool hits =
            rule.coversEverything() || std::any_of(registers.begin(), registers.end(), [&](auto reg) {
                return reg >= rule.firstRegister && reg <= rule.lastRegister;
            });
        if (hits) {
            if (rule.times > 0) {
                --rule.times;
            }
            return &rule;
        }
    }
    return nullptr;
}

Served DriveBank::serve(int station, std::span<const std::uint8_t> request) {
    const std::lock_guard lock(mutex_);
    const auto drive = drives_.find(station);
    if (drive == drives_.end() || request.empty()) {
        return Served{FaultKind::NoAnswer, {}, {}};
    }
    ++requests_;
    const auto now = clock_();
    // A station's first request only sets its time mark and advances the drive by 0 ms.
    const auto [last, first] = lastServed_.try_emplace(station, now);
    const auto elapsed = first ? std::chrono::milliseconds(0)
                               : std::chrono::duration_cast<std::chrono::milliseconds>(now - last->second);
    drive->second.linkCommands().beforeAdvance(drive->second);
    drive->second.runModel().advance(elapsed, drive->second);
    drive->second.tuning().advance(elapsed, drive->second);
    drive->second.initialisation().advance(elapsed, drive->second);
    // The remainder below a millisecond is kept for the next request.
    last->second = first ? now : last->second + elapsed;
    const FaultRule* fault = takeFault(station, request);
    const FaultKind kind = fault != nullptr ? fault->kind : FaultKind::None;
    switch (kind) {
    case FaultKind::NoAnswer:
        return Served{FaultKind::NoAnswer, {}, {}};
    case FaultKind::ExceptionAnswer:
        // Answered without running the request, so a write in it has no effect; the late and
        // corrupt cases below do run it.
        return Served{FaultKind::None, {}, exceptionAnswer(request[0], fault->exception)};
    case FaultKind::BusyDrive:
        return Served{FaultKind::None, {}, exceptionAnswer(request[0], rtu::wire::Exception::DeviceBusy)};
    case FaultKind::GivenAnswer:
        return Served{FaultKind::None, {}, fault->answer};
    case FaultKind::LateAnswer:
        return Served{FaultKind::LateAnswer, fault->delay, answerRequest(drive->second, request)};
    case FaultKind::CorruptFrame:
        return Served{FaultKind::CorruptFrame, {}, answerRequest(drive->second, request)};
    case FaultKind::None:
        break;
    }
    return Served{FaultKind::None, {}, answerRequest(drive->second, request)};
}

} // namespace drivesim
