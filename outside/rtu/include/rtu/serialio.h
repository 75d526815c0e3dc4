// Reading and writing frames on a serial line (or a pseudo-terminal) with poll(): the first byte is
// awaited up to a deadline, the bytes of a frame may not pause longer than a gap, and the frame ends
// where its length rule says. The file descriptor is non-blocking.
#pragma once

#include "rtu/wireprotocol.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace rtu {

using Clock = std::chrono::steady_clock;
using LengthRule = std::function<wire::FrameLength(std::span<const std::uint8_t>)>;

enum class ReadOutcome {
    Complete, // a frame of the length its rule gave
    NoAnswer, // nothing arrived before the first-byte deadline
    Cut,      // the bytes stopped for longer than the gap before the frame was whole
    Unframed, // the rule could not tell the length: the bytes up to a silence, or too many bytes
    Lost,     // the line is gone (hang-up, I/O error, end of file)
    Stopped,  // the stop descriptor became readable
};

struct FrameRead {
    ReadOutcome outcome = ReadOutcome::NoAnswer;
    std::vector<std::uint8_t> bytes;
    Clock::time_point firstByte{};
    Clock::time_point lastByte{};
    int error = 0; // errno for Lost, when there was one
};

struct ReadLimits {
    std::optional<Clock::time_point> firstByteBy; // none: wait for the first byte without limit
    std::chrono::microseconds gap{50'000};        // longest pause inside a frame
    std::chrono::microseconds unframedEnd{5'000}; // silence that ends a frame of unknown length
    int stopFd = -1;                              // readable: give up with Stopped
};

[[nodiscard]] FrameRead readFrame(int fd, const LengthRule& rule, const ReadLimits& limits);

enum class DrainOutcome { Quiet, Noisy, Lost, Stopped };

// Reads and drops bytes until the line has been quiet for quietFor and notBefore has passed. Gives up
// with Noisy when that has not happened by giveUpAt.
[[nodiscard]] DrainOutcome drainUntilQuiet(int fd, std::chrono::milliseconds quietFor,
                                           Clock::time_point notBefore, Clock::time_point giveUpAt,
                                           int stopFd = -1);

// Writes every byte, waiting for room when the line's buffer is full. 0, or the errno of the failure.
[[nodiscard]] int writeAll(int fd, std::span<const std::uint8_t> bytes);

// Sleeps until `when`; false when stopFd became readable first.
[[nodiscard]] bool sleepUntil(Clock::time_point when, int stopFd = -1);

// True for the errno values and poll results that mean the device itself is gone.
[[nodiscard]] bool isLostDeviceError(int error) noexcept;

} // namespace rtu
