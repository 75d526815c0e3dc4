// The rules by which a connected drive is found to fit a parameter set: its series (bits 12..15 of u96)
// against the set's model kind, and its voltage class (bits 0..3 of u96) and capacity word (u98) against
// the set's.
#pragma once

#include <cstdint>
#include <optional>

namespace drovane {

// The model kind a drive's series nibble names; none for a nibble that names no model kind.
[[nodiscard]] std::optional<int> modelKindOfSeries(int nibble) noexcept;

// True when two voltage classes may take each other's parameters (both 1..3, or both 4..5).
[[nodiscard]] bool voltageClassesCompatible(int a, int b) noexcept;

// The outcome of comparing the set's voltage class and capacity with the drive's: the write scope to use
// and the question to ask first (0: none).
struct ModelFit {
    int scope = 0;
    std::uint32_t question = 0;
    bool operator==(const ModelFit&) const = default;
};
[[nodiscard]] ModelFit modelFitOf(bool sameCapacity, int setVoltage, int driveVoltage) noexcept;

} // namespace drovane
