// Faults a test makes a simulated drive commit, per station and per register range.
#pragma once

#include "rtu/wireprotocol.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace drivesim {

enum class FaultKind {
    None,
    NoAnswer,        // the request is taken and never answered
    LateAnswer,      // the right answer, after `delay`
    CorruptFrame,    // the right answer with a broken CRC
    ExceptionAnswer, // a Modbus exception answer with `exception`
    BusyDrive,       // the exception answer "device busy"
    GivenAnswer,     // `answer` in place of the drive's own, whatever the request (the drive does nothing)
};

struct FaultRule {
    int station = 0;                     // 0: every station
    std::uint16_t firstRegister = 0;     // a request is hit when one of its registers lies in the range;
    std::uint16_t lastRegister = 0xFFFF; // raw exchanges touch no register: only the full range hits them
    FaultKind kind = FaultKind::NoAnswer;
    rtu::wire::Exception exception = rtu::wire::Exception::DeviceFailure;
    std::chrono::milliseconds delay{0};
    int times = -1;                   // requests it hits before it is spent; -1: every one
    std::vector<std::uint8_t> answer; // GivenAnswer: the answer PDU, any bytes

    [[nodiscard]] bool coversEverything() const noexcept {
        return firstRegister == 0 && lastRegister == 0xFFFF;
    }
};

} // namespace drivesim
