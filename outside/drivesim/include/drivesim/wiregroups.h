// The wire group codes of the function-code groups: with a function number, a code's register
// (registerOf). Named after the group's letter; the lower-case groups u and n are the model and link groups.
#pragma once

#include <cstdint>

namespace drivesim::group {

inline constexpr std::uint8_t kF = 0, kE = 1, kC = 2, kP = 3, kH = 4, kA = 5, kO = 6, kS = 7, kM = 8, kL = 9,
                              kR = 10, kU = 11, kJ = 13, kY = 14, kW = 15, kX = 16, kZ = 17, kB = 18, kD = 19;
inline constexpr std::uint8_t kQ = 248, kI = 249, kModel = 250, kLink = 251, kK = 253;

} // namespace drivesim::group
