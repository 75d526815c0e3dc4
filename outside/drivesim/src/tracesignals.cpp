/*
 * Computes the values of simulated trace signals purely from the time asked for, so the same time
 * gives the same value whatever was read before. Run quantities such as frequency, current and
 * status bits all derive from one shared cycle of four equal phases, which keeps them consistent
 * with each other. The signal table maps a kind and number, or a digital file, to a shape. Analog
 * signals that are unlisted or marked as stored are read from the drive's words through the reader
 * passed in.
 */
#include "drivesim/tracesignals.h"

#include <cmath>
#include <numbers>

namespace drivesim {

namespace {

// kRunCycleMs must be divisible by 4. With a remainder, the last milliseconds of a cycle would
// give phase index 4, one past Stopped.
constexpr std::int64_t kPhaseMs = kRunCycleMs / 4;
constexpr std::int32_t kFullFrequency = 10000;

// The order is the order in time, as cycleTime casts the phase index straight to this type.
enum class Phase { Accelerating, AtSpeed, Decelerating, Stopped };

struct CycleTime {
    Phase phase;
    std::int64_t inPhaseMs;
};

CycleTime cycleTime(std::int64_t tMs) {
    // The second modulo brings negative times into the cycle: if the cycle were 8000 ms, -1 would
    // become 7999.
    const std::int64_t t = ((tMs % kRunCycleMs) + kRunCycleMs) % kRunCycleMs;
    return {static_cast<Phase>(t / kPhaseMs), t % kPhaseMs};
}

// Multiplies before dividing, in 64 bits, so the fraction is not lost. A quarter into the phase, 0
// to 10000 gives 2500 and 10000 to 0 gives 7500.
std::int32_t along(std::int32_t from, std::int32_t to, std::int64_t inPhaseMs) {
    return static_cast<std::int32_t>(from + (to - from) * inPhaseMs / kPhaseMs);
}

std::int32_t frequency(const CycleTime& c) {
    switch (c.phase) {
    case Phase::Accelerating:
        return along(0, kFullFrequency, c.inPhaseMs);
    case Phase::AtSpeed:
        return kFullFrequency;
    case Phase::Decelerating:
        return along(kFullFrequency, 0, c.inPhaseMs);
    case Phase::Stopped:
        break;
    }
    return 0;
}

std::int32_t byPhase(const CycleTime& c, std::int32_t accelerating, std::int32_t atSpeed,
                     std::int32_t decelerating) {
    switch (c.phase) {
    case Phase::Accelerating:
        return accelerating;
    case Phase::AtSpeed:
        return atSpeed;
    case Phase::Decelerating:
        return decelerating;
    case Phase::Stopped:
        break;
    }
    return 0;
}

std::int32_t runQuantity(RunQuantity quantity, std::int64_t tMs) {
    const CycleTime c = cycleTime(tMs);
    const bool running = c.phase != Phase::Stopped;
    switch (quantity) {
    case RunQuantity::Frequency:
        return frequency(c);
    case RunQuantity::Current:
        return byPhase(c, 6000, 3000, 4000);
    case RunQuantity::Voltage:
        // Follows the frequency in proportion, so 5000 gives 2000 and full frequency gives 4000.
        return frequency(c) * 4 / 10;
    case RunQuantity::Torque:
        return byPhase(c, 1500, 300, -1200);
    case RunQuantity::DcBus:
        // Climbs while decelerating, to 630 halfway through, and drops back to 560 as soon as the
        // drive stops.
        return c.phase == Phase::Decelerating ? along(560, 700, c.inPhaseMs) : 560;
    case RunQuantity::StatusBits:
        // Gives 0x0089 while accelerating, 0x0009 at speed, 0x0109 while decelerating and 0 when
        // stopped.
        return (running ? 0x0009 : 0) | (c.phase == Phase::Accelerating ? 0x0080 : 0) |
               (c.phase == Phase::Decelerating ? 0x0100 : 0);
    case RunQuantity::InputTerminals:
        // Goes off when deceleration begins, while bit 0 of the output terminals stays on until
        // the stop.
        return c.phase == Phase::Accelerating || c.phase == Phase::AtSpeed ? 0x0001 : 0;
    case RunQuantity::OutputTerminals:
        return (running ? 0x0001 : 0) | (c.phase == Phase::AtSpeed ? 0x0002 : 0);
    }
    return 0;
}

std::int64_t positiveModulo(std::int64_t t, std::int64_t period) {
    return ((t % period) + period) % period;
}

} // namespace

std::int32_t shapeValue(const Signal& signal, std::int64_t tMs) {
    // Keeps the divisions below from dividing by zero. Step does not use this value but compares
    // with periodMs itself.
    const std::int64_t period = signal.periodMs > 0 ? signal.periodMs : 1;
    switch (signal.shape) {
    case SignalShape::Stored:
        // The stored word is fetched in analog(), which never gets here for this shape; a digital
        // file of this shape reads as 0.
        return 0;
    case SignalShape::Ramp:
        // From -3000 to 3000 over 1000 ms, 250 ms gives -1500. At 1000 ms the value is back at
        // low, so high itself is not reached.
        return static_cast<std::int32_t>(signal.low +
                                         (signal.high - signal.low) * positiveModulo(tMs, period) / period);
    case SignalShape::Sine: {
        const double phase = 2.0 * std::numbers::pi * static_cast<double>(positiveModulo(tMs, period)) /
                             static_cast<double>(period);
        const double middle = (signal.low + signal.high) / 2.0;
        return static_cast<std::int32_t>(
            std::lround(middle + (signal.high - signal.low) / 2.0 * std::sin(phase)));
    }
    case SignalShape::Step:
        // Switches once and does not repeat. With periodMs 0 the value is low before time 0 and
        // high from 0 on.
        return tMs < signal.periodMs ? signal.low : signal.high;
    case SignalShape::BitPattern:
        // Inverts in every other period, 0x00FF turning into 0xFF00. The cast cuts the inverted
        // int back to 16 bits.
        return (tMs / period) % 2 == 0 ? signal.pattern : static_cast<std::uint16_t>(~signal.pattern);
    case SignalShape::RunCycle:
        return runQuantity(signal.quantity, tMs);
    }
    return 0;
}

SignalTable SignalTable::standard() {
    const auto run = [](RunQuantity q, bool isSigned = false) {
        return Signal{SignalShape::RunCycle, 0, 0, kRunCycleMs, q, 0, isSigned};
    };
    SignalTable table;
    table.setAnalog(15, 2, Signal{SignalShape::Step, 0, 10000, 0, RunQuantity::Frequency, 0, true});
    table.setAnalog(15, 4, run(RunQuantity::Frequency, true));
    table.setAnalog(15, 5, run(RunQuantity::Current));
    table.setAnalog(15, 6, run(RunQuantity::Voltage));
    table.setAnalog(15, 7, run(RunQuantity::Torque, true));
    table.setAnalog(15, 8, run(RunQuantity::Frequency, true));
    table.setAnalog(15, 9, run(RunQuantity::Frequency));
    table.setAnalog(8, 10, run(RunQuantity::Current));
    table.setAnalog(15, 11, Signal{SignalShape::Sine, -1500, 1500, 2000, RunQuantity::Frequency, 0, true});
    table.setAnalog(15, 12, Signal{SignalShape::Sine, -1400, 1400, 2000, RunQuantity::Frequency, 0, true});
    table.setAnalog(15, 32, Signal{SignalShape::Ramp, -3000, 3000, 1000, RunQuantity::Frequency, 0, true});
    table.setAnalog(15, 68, run(RunQuantity::DcBus));
    table.setDigitalFile(1, run(RunQuantity::StatusBits));
    table.setDigitalFile(2, run(RunQuantity::InputTerminals));
    table.setDigitalFile(3, run(RunQuantity::OutputTerminals));
    return table;
}

// Kind and number are packed into one key, 15 and 4 giving 0x0F04. The same key serves as the
// register when analog() falls back to the drive's words. Setting a signal again replaces the
// earlier one.
void SignalTable::setAnalog(std::uint8_t kind, std::uint8_t number, const Signal& signal) {
    analog_.insert_or_assign(static_cast<std::uint16_t>((kind << 8) | number), signal);
}

void SignalTable::setDigitalFile(int file, const Signal& signal) {
    digital_.insert_or_assign(file, signal);
}

// A signal missing from the table counts as unsigned.
bool SignalTable::isSigned(std::uint8_t kind, std::uint8_t number) const {
    const auto it = analog_.find(static_cast<std::uint16_t>((kind << 8) | number));
    return it != analog_.end() && it->second.isSigned;
}

std::uint16_t SignalTable::analog(std::uint8_t kind, std::uint8_t number, std::int64_t tMs,
                                  const WordReader& words) const {
    const auto reg = static_cast<std::uint16_t>((kind << 8) | number);
    const auto it = analog_.find(reg);
    if (it == analog_.end() || it->second.shape == SignalShape::Stored) {
        // Without a reader, or for a register the drive does not have, the value is 0.
        return words ? words(reg).value_or(0) : 0;
    }
    // Negative values go out in two's complement, -1200 as 0xFB50; isSigned tells the reader how
    // to take them.
    return static_cast<std::uint16_t>(shapeValue(it->second, tMs));
}

std::uint16_t SignalTable::digitalFile(int file, std::int64_t tMs) const {
    const auto it = digital_.find(file);
    return it == digital_.end() ? 0 : static_cast<std::uint16_t>(shapeValue(it->second, tMs));
}

} // namespace drivesim
