// How a simulated drive answers one request of the link's protocol (see wireprotocol.h): the request
// and the answer are PDUs, without station and CRC.
#pragma once

#include "drivesim/simulateddrive.h"
#include "rtu/wireprotocol.h"

#include <cstdint>
#include <span>
#include <vector>

namespace drivesim {

// The drive's answer to a request PDU. A request the drive cannot serve gets an exception answer:
// unknown function 1, a code the drive does not have 2 (for word reads and writes), a malformed request
// 3, a write while the drive is busy 6. An empty PDU gets nothing (an empty answer).
[[nodiscard]] std::vector<std::uint8_t> answerRequest(SimulatedDrive& drive,
                                                      std::span<const std::uint8_t> request);

// The registers a request touches (for fault rules); none for a raw exchange or a malformed request.
[[nodiscard]] std::vector<std::uint16_t> requestRegisters(std::span<const std::uint8_t> request);

// [function | 80][code].
[[nodiscard]] std::vector<std::uint8_t> exceptionAnswer(std::uint8_t function, rtu::wire::Exception code);

} // namespace drivesim
