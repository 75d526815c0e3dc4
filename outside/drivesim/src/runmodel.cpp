/*
 * Models the motor behind the drive: command and setpoint become a ramped output frequency, from
 * which current, power, temperatures and counters follow and are written back as register words.
 * advance is the time step and does nothing until the model is engaged, as setCommand does. Its
 * order matters: the ramp sets outputHz_ and target_, advanceCounters derives the physical values
 * from them, and writeWords and writeDerivedWords then publish both. Maximum frequency and ramp
 * times are read from the drive on each step, so a changed setting counts from the next one.
 */
#include "drivesim/runmodel.h"

#include "drivesim/simulateddrive.h"
#include "drivesim/wiregroups.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace drivesim {

namespace {

constexpr double kDefaultMaxHz = 50.0;
constexpr double kDefaultRampSeconds = 5.0;
constexpr double kArrivalBandHz = 0.1;
constexpr int kInvertedFrom = 1000;
constexpr double kWholeSecondsFrom = 60000.0;
constexpr std::uint16_t kHundredthsScaleUpTo = 600; // n03

// The motor and load the derived words describe.
constexpr double kRatedCurrentA = 22.0;
constexpr double kRatedPowerKw = 11.0;
constexpr double kNoLoadShare = 0.35;
constexpr double kLoadShare = 0.6;
constexpr double kAccelerationShare = 0.3;
constexpr double kVoltsAtMax = 400.0;
constexpr double kDcLinkV = 540.0;
constexpr double kRippleV = 6.0;
constexpr double kRippleHz = 0.5;
constexpr double kRpmPerHz = 30.0; // 4 poles
constexpr double kAmbientC = 30.0;
constexpr double kHeatSinkRiseC = 30.0;
constexpr double kInternalRiseC = 15.0;
constexpr double kThermalSeconds = 60.0;
constexpr double kPerUnitAtMax = 20000.0;
constexpr double kEfficiency = 0.9;
constexpr double kPi = 3.14159265358979323846;

// Power-on words: main and keypad versions, no option card; the capacity code follows u98.
constexpr std::uint16_t kMainVersion = 2105;
constexpr std::uint16_t kKeypadVersion = 1300;
constexpr std::uint16_t kOptionVersion = 0;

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

// A setting of group F in its own unit (Hz, s), by the coding of its attribute in the drive's table:
// 0.01 (5), hundredths or whole seconds above 60000 (11), 0.01 Hz or 0.1 Hz by the scale n03 (22);
// tenths for the others, as the small test tables keep them. fallback for a code the drive lacks or 0.
double setting(const SimulatedDrive& drive, std::uint8_t number, double fallback) {
    const auto word = wordOf(drive, group::kF, number);
    // A stored 0 counts as not set, so callers get their fallback and never a zero from the word
    // itself.
    if (!word || *word == 0) {
        return fallback;
    }
    const CodeDef* code = drive.table().find(group::kF, number);
    switch (code != nullptr ? code->attribute : 0) {
    case 5:
        return *word / 100.0;
    case 11:
        // 500 means 5 s and 60000 still means 600 s, but 60100 means 100 s.
        return *word > kWholeSecondsFrom ? *word - kWholeSecondsFrom : *word / 100.0;
    case 22:
        // A drive without n03 reads as scale 0 and so uses hundredths: 5000 is 50 Hz there, and
        // 500 Hz once the scale is above 600.
        return wordOf(drive, group::kLink, 3).value_or(0) <= kHundredthsScaleUpTo ? *word / 100.0
                                                                                  : *word / 10.0;
    default:
        return *word / 10.0;
    }
}

} // namespace

// Stays above zero, which the divisions by maxHz rely on: a missing or zero word gives 50 Hz, and
// the codings turn any other word into a positive value.
double maximumFrequencyHz(const SimulatedDrive& drive) {
    return setting(drive, 3, kDefaultMaxHz);
}

void RunModel::setCommand(Command command, double setpointHz) {
    command_ = command;
    engaged_ = true;
    // A setpoint of zero or less keeps the old one, which lets LinkCommands change the command
    // alone by passing 0.0.
    if (setpointHz > 0) {
        setpointHz_ = setpointHz;
    }
}

void RunModel::advance(std::chrono::milliseconds elapsed, SimulatedDrive& drive) {
    if (!engaged_) {
        return;
    }
    const double maxHz = maximumFrequencyHz(drive);
    const double speed = std::min(setpointHz_, maxHz);
    // The setpoint's own sign counts too: Forward at -10 Hz aims for -10 Hz, and Reverse at -10 Hz
    // for +10 Hz.
    target_ = command_ == Command::Stop ? 0.0 : command_ == Command::Forward ? speed : -speed;
    const double before = outputHz_;
    double remaining = std::max<double>(static_cast<double>(elapsed.count()), 0.0) / 1000.0;
    // A change of direction decelerates to zero first, then accelerates the other way.
    while (remaining > 0 && outputHz_ != target_) {
        // A negative product means output and target lie on opposite sides of zero, so this pass
        // stops at zero and the next one goes on to the target with the time left.
        const double goal = outputHz_ * target_ < 0 ? 0.0 : target_;
        const bool up = std::abs(goal) > std::abs(outputHz_);
        const double rampSeconds = setting(drive, up ? 7 : 8, 0.0);
        // Ramp times cover the span from zero to maxHz, not to the setpoint: 50 Hz in 5 s is 10
        // Hz/s, so going from 20 Hz to -20 Hz takes 2 s down and 2 s up. A ramp time of 0 gets the
        // default rate, which avoids a division by zero.
        const double rate = rampSeconds > 0 ? maxHz / rampSeconds : kDefaultMaxHz / kDefaultRampSeconds;
        const double needed = std::abs(goal - outputHz_) / rate;
        if (needed <= remaining) {
            // Assigned, not added up, so that the exact comparisons with target_ and 0.0 hold; a
            // rounding remainder would keep the drive running at standstill.
            outputHz_ = goal;
            remaining -= needed;
        } else {
            outputHz_ += (goal > outputHz_ ? rate : -rate) * remaining;
            remaining = 0;
        }
    }
    // Takes the full elapsed time again, because the ramp loop has used up remaining.
    advanceCounters(std::max<double>(static_cast<double>(elapsed.count()), 0.0) / 1000.0, outputHz_ - before,
                    maxHz);
    writeWords(drive, outputHz_ - before);
    writeDerivedWords(drive, maxHz);
    // Follows the command, not the output: a drive still ramping down already reports Stopped.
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
        // Without the test of target_, a drive slowing to a stop would report arrival in its last
        // 0.1 Hz.
        return running && target_ != 0.0 && std::abs(outputHz_ - target_) < kArrivalBandHz;
    case kReady:
        return !drive.alarm();
    case kAlarm:
        return drive.alarm();
    default:
        // A function the model does not know is off, so writeWords shows its inverted form as on.
        return false;
    }
}

void RunModel::writeWords(SimulatedDrive& drive, double step) const {
    const bool forward = command_ == Command::Forward;
    const bool reverse = command_ == Command::Reverse;
    // Bit 0 is forward, bit 1 reverse, and the inputs start at bit 2: Reverse with inputs_ = 1
    // gives 6.
    const auto terminals =
        static_cast<std::uint16_t>((forward ? 1U : 0U) | (reverse ? 2U : 0U) | (unsigned{inputs_} << 2));
    store(drive, group::kW, 40, terminals);
    store(drive, group::kM, 53, terminals);
    std::uint16_t outputs = 0;
    for (const OutputTerminal& terminal : kOutputs) {
        const auto assigned = wordOf(drive, group::kE, terminal.functionCode);
        if (!assigned) {
            continue;
        }
        const bool inverted = *assigned >= kInvertedFrom;
        const bool on = functionOn(inverted ? *assigned - kInvertedFrom : *assigned, drive);
        // An inverted terminal is set while its function is off: 1099 is the alarm function
        // inverted, so its bit is set as long as there is no alarm.
        if (on != inverted) {
            outputs = static_cast<std::uint16_t>(outputs | (1U << terminal.bit));
        }
    }
    store(drive, group::kW, 41, outputs);
    store(drive, group::kM, 15, outputs);
    if (const auto m14 = wordOf(drive, group::kM, 14)) {
        // Clears only the three bits this model owns; the alarm bit that LinkCommands sets in the
        // same word must survive.
        std::uint16_t bits = *m14 & ~(kM14OutputOn | kM14Accelerating | kM14Decelerating);
        // Subtracting step gives the output before this step. The sign of step alone would not do:
        // from -20 Hz to -30 Hz it is negative, yet the drive speeds up.
        const bool speedingUp = std::abs(outputHz_) > std::abs(outputHz_ - step);
        if (outputHz_ != 0.0) {
            bits |= kM14OutputOn;
        }
        if (step != 0.0) {
            bits |= speedingUp ? kM14Accelerating : kM14Decelerating;
        }
        store(drive, group::kM, 14, bits);
    }
    // Output frequency in 0.01 Hz, without its sign.
    store(drive, group::kM, 9, static_cast<std::uint16_t>(std::lround(std::abs(outputHz_) * 100.0)));
}

void RunModel::writeSystemWords(SimulatedDrive& drive) {
    store(drive, group::kM, 25, kMainVersion);
    store(drive, group::kW, 83, kMainVersion);
    store(drive, group::kW, 84, kKeypadVersion);
    store(drive, group::kW, 88, kOptionVersion);
    store(drive, group::kO, 1, 0);
    store(drive, group::kW, 89, 0);
    // Copied as it stands at the time of the call; a later change of number 98 reaches M24 only
    // through another call.
    if (const auto capacity = wordOf(drive, group::kModel, 98)) {
        store(drive, group::kM, 24, *capacity);
    }
}

void RunModel::advanceCounters(double seconds, double step, double maxHz) {
    // Capped because the maximum may be lowered below the frequency the drive is still running at.
    const double load = std::min(std::abs(outputHz_) / maxHz, 1.0);
    const bool running = outputHz_ != 0.0;
    const bool speedingUp = step != 0.0 && std::abs(outputHz_) > std::abs(outputHz_ - step);
    // The step equals the output when it began at 0.0. A reversal that crosses zero within one
    // step, such as 5 Hz to -5 Hz with step -10, is no new start.
    if (running && outputHz_ == step) {
        ++startups_; // from standstill
    }
    // Load grows with the square of speed. Steady at maximum it adds 0.6, giving 22 * 0.95 = 20.9
    // A, 60 % torque and 7.53 kW; at half speed it adds 0.15, giving 11 A.
    const double loadShare = kLoadShare * load * load;
    const double bump = speedingUp ? kAccelerationShare : 0.0;
    currentA_ = running ? kRatedCurrentA * (kNoLoadShare + loadShare + bump) : 0.0;
    torquePercent_ = running ? 100.0 * (loadShare + bump) : 0.0;
    powerKw_ = running ? kRatedPowerKw * (loadShare + bump) / kEfficiency + 0.2 : 0.0;
    peakCurrentA_ = std::max(peakCurrentA_, currentA_);
    energyKwh_ += powerKw_ * seconds / 3600.0;
    // Counts at standstill too, unlike runSeconds_, and sets the phase of the DC link ripple.
    clockSeconds_ += seconds;
    if (running) {
        runSeconds_ += seconds;
    }
    // Temperatures move toward their level by the thermal time constant.
    const double approach = 1.0 - std::exp(-seconds / kThermalSeconds);
    // Slow running still heats like a load of 0.35: the heat sink then tends to 40.5 C, against 60
    // C at full speed and 30 C when stopped.
    const double activity = running ? std::max(load, kNoLoadShare) : 0.0;
    heatSinkC_ += (kAmbientC + kHeatSinkRiseC * activity - heatSinkC_) * approach;
    internalC_ += (kAmbientC + kInternalRiseC * activity - internalC_) * approach;
    heatSinkPeakC_ = std::max(heatSinkPeakC_, heatSinkC_);
}

void RunModel::writeDerivedWords(SimulatedDrive& drive, double maxHz) const {
    const auto whole = [](double v) { return static_cast<std::uint16_t>(std::lround(std::max(v, 0.0))); };
    const auto signedWord = [](double v) {
        return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v)));
    };
    // Stores one value under its M and its W number; 0 for either means there is no word for it in
    // that group.
    const auto both = [&drive](std::uint8_t m, std::uint8_t w, std::uint16_t value) {
        if (m != 0) {
            store(drive, group::kM, m, value);
        }
        if (w != 0) {
            store(drive, group::kW, w, value);
        }
    };
    const double hz = std::abs(outputHz_);
    const std::uint16_t hundredthsHz = whole(hz * 100.0);
    both(0, 3, hundredthsHz);
    both(0, 4, hundredthsHz);
    // Signed, 20000 at maximum, the same coding LinkCommands reads from S01: -25 Hz of 50 Hz gives
    // -10000, stored as 0xD8F0.
    both(6, 0, signedWord(outputHz_ / maxHz * kPerUnitAtMax));
    both(5, 2, whole(std::min(setpointHz_, maxHz) * 100.0));
    both(1, 0, signedWord(target_ / maxHz * kPerUnitAtMax));
    both(0, 5, whole(currentA_ * 100.0));
    both(11, 0, whole(currentA_ / kRatedCurrentA * 1000.0));
    both(0, 71, whole(peakCurrentA_ * 100.0));
    const std::uint16_t tenthsV = whole(kVoltsAtMax * std::min(hz / maxHz, 1.0) * 10.0);
    both(12, 6, tenthsV);
    both(7, 7, signedWord(torquePercent_));
    both(8, 24, signedWord(torquePercent_));
    both(55, 23, signedWord(torquePercent_));
    // Swings the 540 V by up to 6 V either way with a period of 2 s, and only while there is
    // output.
    const double ripple = hz != 0.0 ? kRippleV * std::sin(2.0 * kPi * kRippleHz * clockSeconds_) : 0.0;
    both(21, 68, whole(kDcLinkV + ripple));
    const std::uint16_t rpm = whole(hz * kRpmPerHz);
    both(56, 8, rpm);
    both(57, 9, rpm);
    both(61, 0, signedWord(heatSinkC_));
    both(62, 0, signedWord(internalC_));
    both(0, 70, signedWord(heatSinkPeakC_));
    // Powers in 0.01 kW: a mantissa word at its finest scale.
    const std::uint16_t power = std::min<std::uint16_t>(whole(powerKw_ * 100.0), 0x3FFF);
    both(70, 21, power);
    both(69, 22, std::min<std::uint16_t>(whole(powerKw_ * kEfficiency * 100.0), 0x3FFF));
    both(10, 0, whole(powerKw_ / kRatedPowerKw * 1000.0));
    // Floored first because whole rounds to nearest: 1.9 kWh must count as 1, and the hours below
    // follow the same rule.
    const std::uint16_t kwh = whole(std::floor(energyKwh_));
    both(58, 25, kwh);
    both(0, 61, kwh);
    const std::uint16_t hours = whole(std::floor(runSeconds_ / 3600.0));
    both(20, 67, hours);
    both(0, 74, hours);
    both(0, 76, hours);
    both(68, 65, static_cast<std::uint16_t>(startups_));
}

} // namespace drivesim
