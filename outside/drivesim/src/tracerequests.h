// The drive's answers to the trace functions 44..48 of the wire protocol.
#pragma once

#include "drivesim/simulateddrive.h"

#include <cstdint>
#include <span>
#include <vector>

namespace drivesim {

[[nodiscard]] std::vector<std::uint8_t> answerTraceRequest(SimulatedDrive& drive,
                                                           std::span<const std::uint8_t> request);

} // namespace drivesim
