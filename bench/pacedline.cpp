/*
 * Plays both ends of a list of serial exchanges over a pseudo-terminal and times them. A server
 * thread holds the master side while the calling thread writes requests and reads answers on the
 * slave side. Both walk the same list in step and agree only on byte counts, since the contents
 * are filler. The server does the wire-time pacing, and the client adds the silence before each
 * request.
 */
#include "pacedline.h"

#include "rtu/linetiming.h"
#include "rtu/pseudoterminal.h"
#include "rtu/serialio.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace benchgoal {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    [[nodiscard]] int get() const noexcept { return fd_; }

private:
    int fd_;
};

// Reads n bytes into buffer; the time the first came, or nullopt on a failure.
std::optional<rtu::Clock::time_point> readBytes(int fd, std::vector<std::uint8_t>& buffer, std::size_t n) {
    buffer.resize(n);
    std::optional<rtu::Clock::time_point> first;
    for (std::size_t got = 0; got < n;) {
        // The 1000 ms limit applies to each wait for more bytes, not to the whole read.
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0) {
            return std::nullopt;
        }
        const ssize_t r = ::read(fd, buffer.data() + got, n - got);
        if (r < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        if (r <= 0) {
            return std::nullopt;
        }
        if (!first) {
            first = rtu::Clock::now();
        }
        got += static_cast<std::size_t>(r);
    }
    return first;
}

// The far side: answers each request as drive-sim's paced server does.
bool serve(int fd, const Exchanges& exchanges, const rtu::LineTiming& line) {
    std::vector<std::uint8_t> in;
    for (const auto& [request, answer] : exchanges) {
        const auto first = readBytes(fd, in, request);
        if (!first) {
            return false;
        }
        // The whole exchange is charged here, because the pty delivers bytes at once. With 8 and
        // 39 bytes at 38,400 baud, 47 characters of 11 bits take 13.46 ms, so with 1.75 ms of
        // silence the answer leaves about 15.2 ms after the request's first bytes.
        const auto when =
            std::max(rtu::Clock::now(), *first + line.wireTime(request + answer) + line.interFrameSilence());
        if (!rtu::sleepUntil(when)) {
            return false;
        }
        ::tcflush(fd, TCIFLUSH);
        if (rtu::writeAll(fd, std::vector<std::uint8_t>(answer, 0x55)) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<Clock::duration> pacedExchanges(const Exchanges& exchanges, int baud) {
    rtu::PseudoTerminal pty;
    if (pty.open() != 0) {
        return std::nullopt;
    }
    const Descriptor client(::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK));
    if (client.get() < 0) {
        return std::nullopt;
    }
    const auto line = rtu::LineTiming::of(baud, 'E', 1);
    bool served = false;
    std::thread server([&] { served = serve(pty.masterFd(), exchanges, line); });
    std::vector<std::uint8_t> in;
    bool done = true;
    const auto start = Clock::now();
    // Starting from start makes the first request wait one silence too, inside the measured time.
    auto lastTraffic = start;
    for (const auto& [request, answer] : exchanges) {
        ::tcflush(client.get(), TCIFLUSH);
        if (!rtu::sleepUntil(lastTraffic + line.interFrameSilence()) ||
            rtu::writeAll(client.get(), std::vector<std::uint8_t>(request, 0xAA)) != 0 ||
            !readBytes(client.get(), in, answer)) {
            done = false;
            break;
        }
        lastTraffic = Clock::now();
    }
    // Taken before the join, so the thread's ending is not counted. After a client failure the
    // join still returns, as the server's poll times out.
    const auto spent = Clock::now() - start;
    server.join();
    if (!done || !served) {
        return std::nullopt;
    }
    return spent;
}

} // namespace benchgoal
