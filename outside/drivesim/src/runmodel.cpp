#include "drivesim/runmodel.h"

#include "drivesim/simulateddrive.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace drivesim {

namespace {

constexpr std::uint8_t kGroupF = 0;
constexpr std::uint8_t kGroupE = 1;
constexpr std::uint8_t kGroupM = 8;
constexpr std::uint8_t kGroupW = 15;
constexpr double kDefaultMaxHz = 50.0;
constexpr double kDefaultRampSeconds = 5.0;
constexpr double kArrivalBandHz = 0.1;
constexpr int kInvertedFrom = 1000;

// Output functions a terminal can be given that the model knows.
enum OutputFunction : int {
    kRunning = 0,
    kFrequencyArrival = 1,
    kReady = 10,
    kOutputOn = 35,
    kAlarm = 99,
};

constexpr std::uint16_t kM14OutputOn = 1U << 3;
constexpr std::uint16_t kM14Accelerating = 1U << 7;
constexpr std::uint16_t kM14Decelerating = 1U << 8;

// Output terminals and their bits in W41.
struct OutputTerminal {
    std::uint8_t functionCode; // E number
    int bit;
};
constexpr std::array<OutputTerminal, 6> kOutputs{{{20, 0}, {21, 1}, {22, 2}, {23, 3}, {24, 4}, {27, 8}}};

std::optional<std::uint16_t> wordOf(const SimulatedDrive& drive, std::uint8_t group, std::uint8_t number) {
    return drive.word(registerOf(group, number));
}

void store(SimulatedDrive& drive, std::uint8_t group, std::uint8_t number, std::uint16_t value) {
    (void)drive.setWord(registerOf(group, number), value);
}

// F03 in 0.1 Hz; F07 and F08 in 0.1 s.
double tenths(const SimulatedDrive& drive, std::uint8_t number, double fallback) {
    const auto word = wordOf(drive, kGroupF, number);
    return word && *word > 0 ? *word / 10.0 : fallback;
}

} // namespace

void RunModel::setCommand(Command command, double setpointHz) {
    command_ = command;
    engaged_ = true;
    if (setpointHz > 0) {
        setpointHz_ = setpointHz;
    }
}

void RunModel::advance(std::chrono::milliseconds elapsed, SimulatedDrive& drive) {
    if (!engaged_) {
        return;
    }
    const double maxHz = tenths(drive, 3, kDefaultMaxHz);
    const double speed = std::min(setpointHz_, maxHz);
    target_ = command_ == Command::Stop ? 0.0 : command_ == Command::Forward ? speed : -speed;
    const double before = outputHz_;
    double remaining = std::max<double>(static_cast<double>(elapsed.count()), 0.0) / 1000.0;
    // A change of direction decelerates to zero first, then accelerates the other way.
    while (remaining > 0 && outputHz_ != target_) {
        const double goal = outputHz_ * target_ < 0 ? 0.0 : target_;
        const bool up = std::abs(goal) > std::abs(outputHz_);
        const auto ramp = wordOf(drive, kGroupF, up ? 7 : 8);
        const double rate = ramp && *ramp > 0 ? maxHz / (*ramp / 10.0) : kDefaultMaxHz / kDefaultRampSeconds;
        const double needed = std::abs(goal - outputHz_) / rate;
        if (needed <= remaining) {
            outputHz_ = goal;
            remaining -= needed;
        } else {
            outputHz_ += (goal > outputHz_ ? rate : -rate) * remaining;
            remaining = 0;
        }
    }
    writeWords(drive, outputHz_ - before);
    drive.setRunState(command_ == Command::Forward   ? SimulatedDrive::RunState::Forward
                      : command_ == Command::Reverse ? SimulatedDrive::RunState::Reverse
                                                     : SimulatedDrive::RunState::Stopped);
}

bool RunModel::functionOn(int function, SimulatedDrive& drive) const {
    const bool running = outputHz_ != 0.0;
    switch (function) {
    case kRunning:
    case kOutputOn:
        return running;
    case kFrequencyArrival:
        return running && target_ != 0.0 && std::abs(outputHz_ - target_) < kArrivalBandHz;
    case kReady:
        return !drive.alarm();
    case kAlarm:
        return drive.alarm();
    default:
        return false;
    }
}

void RunModel::writeWords(SimulatedDrive& drive, double step) const {
    const bool forward = command_ == Command::Forward;
    const bool reverse = command_ == Command::Reverse;
    store(drive, kGroupW, 40,
          static_cast<std::uint16_t>((forward ? 1U : 0U) | (reverse ? 2U : 0U) | (unsigned{inputs_} << 2)));
    std::uint16_t outputs = 0;
    for (const OutputTerminal& terminal : kOutputs) {
        const auto assigned = wordOf(drive, kGroupE, terminal.functionCode);
        if (!assigned) {
            continue;
        }
        const bool inverted = *assigned >= kInvertedFrom;
        const bool on = functionOn(inverted ? *assigned - kInvertedFrom : *assigned, drive);
        if (on != inverted) {
            outputs = static_cast<std::uint16_t>(outputs | (1U << terminal.bit));
        }
    }
    store(drive, kGroupW, 41, outputs);
    if (const auto m14 = wordOf(drive, kGroupM, 14)) {
        std::uint16_t bits = *m14 & ~(kM14OutputOn | kM14Accelerating | kM14Decelerating);
        const bool speedingUp = std::abs(outputHz_) > std::abs(outputHz_ - step);
        if (outputHz_ != 0.0) {
            bits |= kM14OutputOn;
        }
        if (step != 0.0) {
            bits |= speedingUp ? kM14Accelerating : kM14Decelerating;
        }
        store(drive, kGroupM, 14, bits);
    }
    // Output frequency in 0.01 Hz, without its sign.
    store(drive, kGroupM, 9, static_cast<std::uint16_t>(std::lround(std::abs(outputHz_) * 100.0)));
}

} // namespace drivesim
