// What a simulated drive's trace samples: each analog source (function kind and number) and each digital
// file (a status or terminal word) has a shape, a pure function of the drive's clock in milliseconds, so
// that a test knows every sample in advance. The default table covers the sources the shipped model
// settings files offer, in their transfer units and sign; tests set their own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace drivesim {

enum class SignalShape {
    Stored,     // the drive's word at register (kind << 8) | number; 0 when it has no such code
    Ramp,       // low up to high over periodMs, then again from low
    Sine,       // (low + high) / 2 plus (high - low) / 2 x sin(2 pi t / periodMs)
    Step,       // low before periodMs, high from then on
    BitPattern, // digital: pattern while (t / periodMs) is even, its complement while odd
    RunCycle,   // one quantity of the repeating run cycle
};

// The quantities of the run cycle, which move together as on a real drive.
enum class RunQuantity {
    Frequency,
    Current,
    Voltage,
    Torque,
    DcBus,
    StatusBits,
    InputTerminals,
    OutputTerminals
};

// The run cycle: 1 s accelerating to full speed, 1 s at speed, 1 s decelerating, 1 s stopped. Frequency
// 0..10000, current 6000 / 3000 / 4000 / 0, voltage 0.4 x frequency, torque 1500 / 300 / -1200 / 0, DC bus
// 560 rising to 700 while decelerating. Status word: bit 0 forward and bit 3 output while not stopped,
// bit 7 accelerating, bit 8 decelerating. Input terminals: bit 0 (FWD) while accelerating or at speed.
// Output terminals: bit 0 running, bit 1 at speed.
inline constexpr int kRunCycleMs = 4000;

struct Signal {
    SignalShape shape = SignalShape::Stored;
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::int32_t periodMs = 1000;
    RunQuantity quantity = RunQuantity::Frequency;
    std::uint16_t pattern = 0; // BitPattern
    bool isSigned = false;     // the source's words are signed (two's complement)
};

class SignalTable {
public:
    // Reads the drive's word of a register (Stored shapes).
    using WordReader = std::function<std::optional<std::uint16_t>(std::uint16_t reg)>;

    // An empty table: every source reads its stored word, every file 0.
    SignalTable() = default;
    // The table a drive starts with.
    [[nodiscard]] static SignalTable standard();

    void setAnalog(std::uint8_t kind, std::uint8_t number, const Signal& signal);
    void setDigitalFile(int file, const Signal& signal);

    [[nodiscard]] bool isSigned(std::uint8_t kind, std::uint8_t number) const;
    // The transfer word of an analog source at time t.
    [[nodiscard]] std::uint16_t analog(std::uint8_t kind, std::uint8_t number, std::int64_t tMs,
                                       const WordReader& words) const;
    // The word of a digital file at time t.
    [[nodiscard]] std::uint16_t digitalFile(int file, std::int64_t tMs) const;

private:
    std::map<std::uint16_t, Signal> analog_;
    std::map<int, Signal> digital_;
};

// The shapes alone, for tests that compute the expected samples.
[[nodiscard]] std::int32_t shapeValue(const Signal& signal, std::int64_t tMs);

} // namespace drivesim
