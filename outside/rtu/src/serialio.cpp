/*
 * Moves frames over a serial descriptor under deadlines and lets a stop descriptor break off the
 * waits for input and the sleeps. readFrame and drainUntilQuiet both loop over waitReadable and
 * readSome: the first gathers one frame whose length a rule works out from the bytes so far, the
 * second throws bytes away until the line has been silent long enough. writeAll sends a whole
 * buffer, and sleepUntil holds a point in time on the line. Deadlines are absolute, so an
 * interrupted or repeated wait does not lengthen them.
 */
#include "rtu/serialio.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace rtu {

namespace {

enum class Wait { Readable, TimedOut, Stopped, HungUp, Failed };

// Waits until fd is readable, the deadline passes (none: no limit) or stopFd becomes readable.
Wait waitReadable(int fd, std::optional<Clock::time_point> deadline, int stopFd, int& error) {
    for (;;) {
        std::array<pollfd, 2> fds{pollfd{fd, POLLIN, 0}, pollfd{stopFd, POLLIN, 0}};
        // A negative stopFd means there is no stop source, and only the first entry is polled.
        const nfds_t count = stopFd >= 0 ? 2 : 1;
        timespec timeout{};
        timespec* limit = nullptr;
        if (deadline) {
            // A deadline already past becomes a zero timeout, so poll still looks once and bytes
            // that have arrived count as Readable, not TimedOut. 2.5 s left gives tv_sec 2 and
            // tv_nsec 500,000,000.
            const auto left = std::max(*deadline - Clock::now(), Clock::duration::zero());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            timeout.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(ns % 1'000'000'000);
            limit = &timeout;
        }
        const int rc = ::ppoll(fds.data(), count, limit, nullptr);
        if (rc < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return Wait::Failed;
        }
        if (rc == 0) {
            return Wait::TimedOut;
        }
        // A stop wins over waiting data; otherwise a steady stream of bytes could hold it off.
        if (count == 2 && (fds[1].revents & POLLIN) != 0) {
            return Wait::Stopped;
        }
        // Data is tested before hang-up, since both can be reported at once and the last bytes
        // must still be read.
        if ((fds[0].revents & POLLIN) != 0) {
            return Wait::Readable;
        }
        if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            return Wait::HungUp;
        }
    }
}

enum class Take { Bytes, Again, Lost };

Take readSome(int fd, std::uint8_t* into, std::size_t room, std::size_t& got, int& error) {
    const ssize_t n = ::read(fd, into, room);
    if (n > 0) {
        got = static_cast<std::size_t>(n);
        return Take::Bytes;
    }
    // Again is no failure: the callers go back to waiting with their deadline unchanged.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        return Take::Again;
    }
    error = n < 0 ? errno : 0; // end of file: the other side is gone
    return Take::Lost;
}

// Linux lets a sleep of an ordinary thread end up to 50 µs late (its timer slack) to batch wake-ups; the
// sleeps that keep a line's time ask for none, and the thread gets its own slack back afterwards.
class TightTimers {
public:
    TightTimers() noexcept : kept_(::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0)) {
        (void)::prctl(PR_SET_TIMERSLACK, kLeastSlackNs, 0, 0, 0);
    }
    TightTimers(const TightTimers&) = delete;
    TightTimers& operator=(const TightTimers&) = delete;
    ~TightTimers() {
        // prctl gives -1 on failure; then there is no earlier value to restore. The slack belongs
        // to the calling thread, so the object must end on the thread that made it.
        if (kept_ > 0) {
            (void)::prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(kept_), 0, 0, 0);
        }
    }

private:
    static constexpr unsigned long kLeastSlackNs = 1; // 0 would mean the default again
    int kept_;
};

} // namespace

// Asks the rule again after each read, as every part may settle more of the length. For an answer
// to function 0x03 with 34 data bytes it wants 2 bytes, then 1 for the count, then the remaining
// 36 of 39. Bytes received so far stay in the result whatever the outcome.
FrameRead readFrame(int fd, const LengthRule& rule, const ReadLimits& limits) {
    FrameRead out;
    // One byte more than the longest frame, so that a run without a known length can be seen to
    // exceed it.
    std::array<std::uint8_t, wire::kMaxFrame + 1> buffer{};
    for (;;) {
        const wire::FrameLength length = rule(out.bytes);
        const bool unknown = length.kind == wire::FrameLength::Kind::Unknown;
        if (length.kind == wire::FrameLength::Kind::Known && out.bytes.size() >= length.bytes) {
            out.outcome = ReadOutcome::Complete;
            return out;
        }
        if (unknown && out.bytes.size() > wire::kMaxFrame) {
            out.outcome = ReadOutcome::Unframed;
            return out;
        }
        // Ask only for the bytes of this frame, so that nothing of a following one is taken.
        const std::size_t want = unknown ? buffer.size() - std::min(out.bytes.size(), buffer.size() - 1)
                                         : length.bytes - out.bytes.size();
        std::optional<Clock::time_point> deadline = limits.firstByteBy;
        // The first byte has its own limit, possibly none. From then on each read restarts the
        // clock: a silence of gap cuts a frame of known length, while unframedEnd marks the end of
        // one whose length cannot be told.
        if (!out.bytes.empty()) {
            deadline = out.lastByte + (unknown ? limits.unframedEnd : limits.gap);
        }
        switch (waitReadable(fd, deadline, limits.stopFd, out.error)) {
        case Wait::TimedOut:
            out.outcome = out.bytes.empty() ? ReadOutcome::NoAnswer
                                            : (unknown ? ReadOutcome::Unframed : ReadOutcome::Cut);
            return out;
        case Wait::Stopped:
            out.outcome = ReadOutcome::Stopped;
            return out;
        case Wait::HungUp:
        case Wait::Failed:
            out.outcome = ReadOutcome::Lost;
            return out;
        case Wait::Readable:
            break;
        }
        std::size_t got = 0;
        const Take take = readSome(fd, buffer.data(), want, got, out.error);
        if (take == Take::Lost) {
            out.outcome = ReadOutcome::Lost;
            return out;
        }
        if (take == Take::Bytes) {
            const auto now = Clock::now();
            if (out.bytes.empty()) {
                out.firstByte = now;
            }
            out.lastByte = now;
            out.bytes.insert(out.bytes.end(), buffer.begin(),
                             buffer.begin() + static_cast<std::ptrdiff_t>(got));
        }
    }
}

// Counting starts at the call, so a silent line still takes the full quietFor. With quietFor 50
// ms, a byte at 30 ms moves the quiet point to 80 ms; notBefore at 100 ms moves it on to 100 ms,
// and giveUpAt at 70 ms would end it as Noisy first.
DrainOutcome drainUntilQuiet(int fd, std::chrono::milliseconds quietFor, Clock::time_point notBefore,
                             Clock::time_point giveUpAt, int stopFd) {
    auto lastByte = Clock::now();
    std::array<std::uint8_t, 256> buffer{};
    for (;;) {
        const auto now = Clock::now();
        const auto quietAt = std::max(lastByte + quietFor, notBefore);
        if (now >= quietAt) {
            return DrainOutcome::Quiet;
        }
        if (now >= giveUpAt) {
            return DrainOutcome::Noisy;
        }
        int error = 0;
        switch (waitReadable(fd, std::min(quietAt, giveUpAt), stopFd, error)) {
        case Wait::TimedOut:
            continue;
        case Wait::Stopped:
            return DrainOutcome::Stopped;
        case Wait::HungUp:
        case Wait::Failed:
            return DrainOutcome::Lost;
        case Wait::Readable:
            break;
        }
        std::size_t got = 0;
        const Take take = readSome(fd, buffer.data(), buffer.size(), got, error);
        if (take == Take::Lost) {
            return DrainOutcome::Lost;
        }
        if (take == Take::Bytes) {
            lastByte = Clock::now();
        }
    }
}

// Returns 0 or an errno value. A short write goes on with the rest, and the one-second limit
// applies to each wait for room, not to the whole buffer.
int writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            pollfd out{fd, POLLOUT, 0};
            if (::poll(&out, 1, 1000) <= 0) {
                return ETIMEDOUT;
            }
            continue;
        }
        return n < 0 ? errno : EIO;
    }
    return 0;
}

// True means the time was reached, false that a stop came first. A time already past gives true
// without a look at stopFd.
bool sleepUntil(Clock::time_point when, int stopFd) {
    const TightTimers tight;
    for (;;) {
        const auto left = when - Clock::now();
        if (left <= Clock::duration::zero()) {
            return true;
        }
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        timespec timeout{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        pollfd stop{stopFd, POLLIN, 0};
        const int rc = ::ppoll(&stop, stopFd >= 0 ? 1 : 0, &timeout, nullptr);
        // A timeout or a signal goes round again, and the remaining time is taken afresh from the
        // clock.
        if (rc > 0) {
            return false;
        }
    }
}

// Codes outside the list, such as the ETIMEDOUT of writeAll or the 0 that readSome sets at end of
// file, give false.
bool isLostDeviceError(int error) noexcept {
    switch (error) {
    case EIO:
    case ENXIO:
    case ENODEV:
    case EBADF:
    case ECONNRESET:
    case EPIPE:
    case ESHUTDOWN:
        return true;
    default:
        return false;
    }
}

} // namespace rtu
