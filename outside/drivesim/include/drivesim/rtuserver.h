// A Modbus RTU server for the drives of a DriveBank on one line (a serial device or the master side of
// a pseudo-terminal). It frames requests itself, so that it serves any number of stations and the
// link's own function codes; it never answers a request with a bad CRC, a request for a station it
// does not serve, or a broadcast (station 0).
//
// A frame ends at the line's own silence: 3.5 characters (1.75 ms above 19,200 baud), but never less
// than kSilenceFloor, so that a frame a USB adapter hands over in packets is not cut between them (its
// latency timer set to 1 ms; at the default 16 ms long frames arrive cut). A frame cut off (a byte
// lost, a master that gave up) is dropped, and a request that starts after that silence is taken.
//
// The drives are half-duplex, as on a two-wire line: what arrives while a drive is busy with an answer
// (held back by pacing or by a LateAnswer rule) is never heard.
#pragma once

#include "drivesim/drivebank.h"
#include "rtu/linetiming.h"
#include "rtu/serialio.h"

#include <chrono>
#include <span>

namespace drivesim {

class RtuServer {
public:
    static constexpr std::chrono::microseconds kSilenceFloor{3000};

    // pace: hold each answer until it would have ended on a real line of this timing (a request's and
    // its answer's characters plus the silence between them, counted from the request's first byte).
    RtuServer(DriveBank& bank, int fd, rtu::LineTiming timing, bool pace) noexcept
        : bank_(bank), fd_(fd), timing_(timing), pace_(pace) {}

    // Serves requests until stopFd becomes readable (true) or the line is lost (false).
    [[nodiscard]] bool run(int stopFd);

private:
    enum class Step { Go, Stop, Lost };
    [[nodiscard]] Step answer(std::span<const std::uint8_t> frame, rtu::Clock::time_point firstByte,
                              int stopFd);

    DriveBank& bank_;
    int fd_;
    rtu::LineTiming timing_;
    bool pace_;
};

} // namespace drivesim
