// drive-sim's request parsing: its RTU server takes any bytes from the line. Every answer it gives is a
// whole frame with a good CRC, from a station it serves, that the link can frame and take: an exception
// answer, or an answer of the request's own function whose counts agree with its length. A request
// framed well for a station it serves gets one answer; a broadcast or a request for another station none.
// The server frames what it reads itself, so other bytes get an answer only for a whole frame with a good
// CRC for a station it serves that the line carries at their head: the bytes of one request may be two
// frames, each answered, a request for another station followed by one for a station it serves.
//
// The line is a socket pair, where the server's flush of what it heard while busy with an answer drops
// nothing (on drive-sim's real lines, a serial device or a pseudo-terminal, the frames after the first
// answered one are dropped): every frame it cuts from the bytes may be answered.
//
// Input: byte 0 bit 0 clear: the rest is the line's bytes as they stand. Set: the rest is requests,
// each [station][n][n PDU bytes], framed with a good CRC and sent one at a time (bit 1: the PDU's own
// counts are made to agree with its length first). A trace answer to a request sent alone is also held
// against that request and the drive's trace setup: its samples are as many as asked for at most, each of
// the setup's size.
#include "drivesim/builtintables.h"
#include "drivesim/drivebank.h"
#include "drivesim/drivetrace.h"
#include "drivesim/rtuserver.h"
#include "fuzz/harness.h"
#include "rtu/linetiming.h"
#include "rtu/rtuframe.h"
#include "rtu/wireprotocol.h"

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

namespace wire = rtu::wire;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kServed[] = {1, 2};
constexpr int kModelKinds[] = {3, 0};

bool isServed(std::uint8_t station) noexcept {
    return station == kServed[0] || station == kServed[1];
}

// A line as a socket pair: the master's end, where the requests go in and the answers come out, and the
// drive's end, which the server reads and writes without blocking.
class Line {
public:
    Line() {
        fuzz::check(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends_) == 0 &&
                        ::fcntl(ends_[1], F_SETFL, O_NONBLOCK) == 0,
                    "a line is made");
    }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    ~Line() {
        ::close(ends_[0]);
        ::close(ends_[1]);
    }

    [[nodiscard]] int drive() const noexcept { return ends_[1]; }

    // Sends the master's bytes; the drive then reads to the end of them.
    void send(std::span<const std::uint8_t> bytes) const {
        fuzz::check(::write(ends_[0], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                        ::shutdown(ends_[0], SHUT_WR) == 0,
                    "the request bytes are sent");
    }

    // Everything the drive wrote.
    [[nodiscard]] Bytes answers() const {
        (void)::shutdown(ends_[1], SHUT_WR);
        Bytes out;
        std::uint8_t buffer[4096];
        for (ssize_t n; (n = ::read(ends_[0], buffer, sizeof buffer)) > 0;) {
            out.insert(out.end(), buffer, buffer + n);
        }
        return out;
    }

private:
    int ends_[2] = {-1, -1};
};

// The server's answers to the bytes of one line: the bytes go in, the line's far end is closed, the
// server runs until it sees that, and what it wrote comes back.
Bytes serve(drivesim::DriveBank& bank, std::span<const std::uint8_t> bytes) {
    const Line line;
    line.send(bytes);
    drivesim::RtuServer server(bank, line.drive(), rtu::LineTiming::of(38400, 'N', 2), false);
    (void)server.run(-1);
    return line.answers();
}

// The length of the answer frame at the head of bytes, as its function and counts say; nullopt for a
// head the link could not frame.
std::optional<std::size_t> answerLength(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) {
        return std::nullopt;
    }
    const wire::FrameLength length = wire::answerFrameLength(bytes, bytes[1] & 0x7F);
    if (length.kind != wire::FrameLength::Kind::Known) {
        return std::nullopt;
    }
    return length.bytes;
}

// The data of the trace answers after [function][n].
constexpr std::size_t kSetupAnswerBytes = 2;   // mode, signs
constexpr std::size_t kControlAnswerBytes = 3; // start or stop, status
constexpr std::size_t kStatusAnswerBytes = 9;  // status, point, channel, count, two zero bytes
constexpr std::size_t kRingHeadBytes = 7;      // first sample, lost, count

bool isSampleSize(std::size_t bytes) noexcept {
    return bytes >= 2 && bytes <= 10 && bytes % 2 == 0;
}

// An answer PDU whose counts agree with its length, as the link takes it.
bool isWholeAnswer(std::span<const std::uint8_t> pdu) {
    const std::uint8_t function = pdu[0];
    if ((function & wire::kExceptionFlag) != 0) {
        return pdu.size() == 2;
    }
    switch (function) {
    case wire::kReadWords:
        return pdu[1] >= 2 && pdu[1] <= 2 * wire::kMaxReadWords && pdu[1] % 2 == 0;
    case wire::kWriteWords:
        return wire::getBigEndian(pdu, 3) >= 1 && wire::getBigEndian(pdu, 3) <= wire::kMaxWriteWords;
    case wire::kMonitorRead:
        return (pdu[1] - 2) % 4 == 0 && (pdu[1] - 2) / 4 <= wire::kMaxMonitorItems;
    case wire::kTableRead:
        return (pdu[1] - 2) % drivesim::kTableEntryBytes == 0 && pdu[1] > 2 &&
               (pdu[1] - 2) / drivesim::kTableEntryBytes <= wire::kMaxTableEntries;
    case wire::kRawExchange:
        return pdu[1] >= wire::kMinRawAnswer && pdu[1] <= wire::kMaxRawBytes &&
               (pdu[3] | (pdu[4] << 8)) + wire::kMinRawAnswer == pdu[1];
    case wire::kTraceSetup:
        return pdu[1] == kSetupAnswerBytes;
    case wire::kTraceControl:
        return pdu[1] == kControlAnswerBytes;
    case wire::kTraceStatus:
        return pdu[1] == kStatusAnswerBytes;
    case wire::kTraceRingRead:
        // The head, then its count of samples of one size: a whole number of words, at most a sample of
        // four analog channels and the digital word.
        return pdu[1] >= kRingHeadBytes &&
               (pdu[8] == 0 ? pdu[1] == kRingHeadBytes
                            : (pdu[1] - kRingHeadBytes) % pdu[8] == 0 &&
                                  isSampleSize((pdu[1] - kRingHeadBytes) / pdu[8]));
    case wire::kTraceRecordingRead:
        return pdu[1] % 2 == 0;
    default:
        return true; // a function the link never asks for: framed is all it needs to be
    }
}

// Checks the answers one by one and returns their PDUs in order.
std::vector<Bytes> checkAnswers(std::span<const std::uint8_t> answers) {
    std::vector<Bytes> pdus;
    while (!answers.empty()) {
        const auto length = answerLength(answers);
        fuzz::check(length && *length <= answers.size(),
                    "every answer is a frame the link can tell the end of");
        const auto frame = answers.first(*length);
        fuzz::check(rtu::hasValidCrc(frame), "every answer has a good CRC");
        fuzz::check(isServed(frame[0]), "only a station drive-sim serves answers");
        fuzz::check(isWholeAnswer(rtu::pduOf(frame)), "every answer's counts agree with its length");
        const auto pdu = rtu::pduOf(frame);
        pdus.emplace_back(pdu.begin(), pdu.end());
        answers = answers.subspan(*length);
    }
    return pdus;
}

// A trace answer held against its request and the drive's setup after it.
void checkTraceAnswer(drivesim::DriveBank& bank, std::uint8_t station, std::span<const std::uint8_t> request,
                      std::span<const std::uint8_t> answer) {
    const auto setup = bank.withDrive(station, [](drivesim::SimulatedDrive& d) { return d.trace().setup(); });
    const std::size_t sampleBytes = setup ? setup->sampleBytes() : 0;
    const auto data = answer.subspan(2);
    switch (answer[0]) {
    case wire::kTraceSetup:
        fuzz::check(setup && data[0] == request[2] && (data[1] >> setup->analogCount) == 0,
                    "a setup answer names the mode set up and signs of its analog channels only");
        break;
    case wire::kTraceControl:
        fuzz::check(data[0] == request[2], "a control answer names what it was asked to do");
        break;
    case wire::kTraceRingRead:
        fuzz::check(setup && data[6] <= request[2] && answer[1] == kRingHeadBytes + data[6] * sampleBytes,
                    "a ring answer holds at most the samples asked for, each of the setup's size");
        break;
    case wire::kTraceRecordingRead:
        fuzz::check(setup && answer[1] == request[4] * sampleBytes,
                    "a recording answer holds the samples asked for, each of the setup's size");
        break;
    default:
        break;
    }
}

void addDrives(drivesim::DriveBank& bank) {
    for (std::size_t i = 0; i < std::size(kServed); ++i) {
        bank.addDrive(kServed[i],
                      drivesim::SimulatedDrive(kModelKinds[i], drivesim::builtinTable(kModelKinds[i])));
    }
}

// Sets a request's own counts to what its length says.
void agreeCounts(Bytes& pdu) {
    const std::size_t size = pdu.size();
    if (size >= 6 && pdu[0] == wire::kWriteWords && (size - 6) % 2 == 0) {
        pdu[3] = static_cast<std::uint8_t>((size - 6) / 2 >> 8);
        pdu[4] = static_cast<std::uint8_t>((size - 6) / 2 & 0xFF);
        pdu[5] = static_cast<std::uint8_t>(size - 6);
    } else if (size >= 2 && pdu[0] == wire::kMonitorRead) {
        pdu[1] = static_cast<std::uint8_t>((size - 2) / 4);
    } else if (size >= 2 && pdu[0] == wire::kRawExchange) {
        pdu[1] = static_cast<std::uint8_t>(size - 2);
    }
}

// The functions of the frames a server that drops nothing cuts from the head of bytes sent at once and
// answers: one after the other, each as long as its head says (or, of unknown length, the bytes up to the
// silence after them), up to the first whose CRC does not hold (the rest is then noise), those for a
// station it serves.
std::vector<std::uint8_t> answerableFrames(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> functions;
    while (!bytes.empty()) {
        std::size_t size = 0;
        for (;;) {
            const wire::FrameLength length =
                wire::requestFrameLength(bytes.first(std::min(size, bytes.size())));
            if (length.kind == wire::FrameLength::Kind::Unknown) {
                size = std::min(bytes.size(), wire::kMaxFrame + 1);
                break;
            }
            if (length.bytes > bytes.size()) {
                return functions; // cut short
            }
            const bool known = length.kind == wire::FrameLength::Kind::Known;
            size = length.bytes;
            if (known) {
                break;
            }
        }
        const auto frame = bytes.first(size);
        if (!rtu::hasValidCrc(frame)) {
            return functions;
        }
        if (isServed(frame[0])) {
            functions.push_back(frame[1] & 0x7F);
        }
        bytes = bytes.subspan(size);
    }
    return functions;
}

// True when the answers' functions (without the exception flag) are those of frames in order, each frame
// answered once at most.
bool answersFrames(const std::vector<Bytes>& answers, const std::vector<std::uint8_t>& functions) {
    std::size_t next = 0;
    for (const Bytes& answer : answers) {
        while (next < functions.size() && functions[next] != (answer[0] & 0x7F)) {
            ++next;
        }
        if (next == functions.size()) {
            return false;
        }
        ++next;
    }
    return true;
}

void runRequests(drivesim::DriveBank& bank, std::span<const std::uint8_t> rest, bool agree) {
    while (rest.size() >= 2) {
        const std::uint8_t station = rest[0];
        const std::size_t size = std::min<std::size_t>(rest[1], rest.size() - 2);
        Bytes pdu(rest.begin() + 2, rest.begin() + 2 + static_cast<std::ptrdiff_t>(size));
        rest = rest.subspan(2 + size);
        if (agree) {
            agreeCounts(pdu);
        }
        const Bytes frame = rtu::buildFrame(station, pdu);
        const auto answers = checkAnswers(serve(bank, frame));
        const wire::FrameLength length = wire::requestFrameLength(frame);
        const bool framed =
            !pdu.empty() && length.kind == wire::FrameLength::Kind::Known && length.bytes == frame.size();
        if (framed && isServed(station)) {
            fuzz::check(answers.size() == 1 && (answers[0][0] & 0x7F) == pdu[0],
                        "a request framed well gets one answer of its own function");
            if (wire::isTraceFunction(answers[0][0])) {
                checkTraceAnswer(bank, station, pdu, answers[0]);
            }
        } else if (framed || pdu.empty()) {
            fuzz::check(answers.empty(), "a broadcast or a request for another station is not answered");
        } else {
            fuzz::check(answersFrames(answers, answerableFrames(frame)),
                        "other bytes get one answer at most for each whole frame at their head");
        }
    }
}

void run(std::string_view input) {
    if (input.empty()) {
        return;
    }
    drivesim::DriveBank bank;
    addDrives(bank);
    const auto mode = static_cast<std::uint8_t>(input[0]);
    const auto rest = fuzz::bytesOf(input.substr(1));
    if ((mode & 1) == 0) {
        (void)checkAnswers(serve(bank, rest));
    } else {
        runRequests(bank, rest, (mode & 2) != 0);
    }
}

std::string request(std::uint8_t station, std::initializer_list<std::uint8_t> pdu) {
    std::string s{static_cast<char>(station), static_cast<char>(pdu.size())};
    for (const std::uint8_t b : pdu) {
        s.push_back(static_cast<char>(b));
    }
    return s;
}

// A trace setup of a mode, its channel counts and its record length, sampling the first signals.
std::string traceSetup(std::uint8_t station, std::uint8_t mode, std::uint8_t analog, std::uint8_t digital,
                       std::uint8_t length) {
    std::string s = request(station, {wire::kTraceSetup, 35, mode, analog, digital, 0, length});
    s.resize(s.size() + drivesim::kTraceBlockBytes);
    s[1] = static_cast<char>(s.size() - 2);
    constexpr std::size_t kBlock = 9; // [station][size][function][n][mode][counts][length]
    for (std::size_t c = 0; c < 4; ++c) {
        s[kBlock + 10 + 2 * c] = static_cast<char>(1 + c); // function number, group 0
    }
    return s;
}

// Each kind of request, alone and one after the other, as requests and as the line's bytes.
void writeSeeds(const std::filesystem::path& seeds) {
    const std::string requests[] = {
        request(1, {wire::kReadWords, 0, 0, 0, 4}),
        request(2, {wire::kWriteWords, 0, 1, 0, 2, 4, 0, 9, 0, 8}),
        request(1, {wire::kMonitorRead, 2, 0x01, 0x03, 14, 8, 0x01, 0x03, 23, 8}),
        request(1, {wire::kTableRead, 3, 0, 0}),
        request(2, {wire::kRawExchange, 3, 'a', 'b', 'c'}),
        request(1, {0x05, 0, 1, 0xFF, 0}),
        request(0, {wire::kReadWords, 0, 0, 0, 1}),
        traceSetup(1, 2, 3, 2, 64),
        request(1, {wire::kTraceControl, 1, 1}),
        request(1, {wire::kTraceStatus, 0}),
        request(1, {wire::kTraceRingRead, 1, 40}),
        request(1, {wire::kTraceRecordingRead, 3, 0, 0, 8}),
        request(1, {wire::kTraceControl, 1, 0}),
    };
    std::string all = "\x01";
    std::string line = "\x00";
    line.resize(1);
    int n = 0;
    for (const std::string& r : requests) {
        fuzz::saveSeed(seeds, "request" + std::to_string(++n), "\x01" + r);
        all += r;
        const Bytes frame =
            rtu::buildFrame(static_cast<std::uint8_t>(r[0]), fuzz::bytesOf(std::string_view(r).substr(2)));
        line.append(frame.begin(), frame.end());
    }
    fuzz::saveSeed(seeds, "requests", all);
    fuzz::saveSeed(seeds, "line", line);
    // Requests whose bytes are two whole frames (and the request's CRC after them): a monitor read and a
    // table read for one station, and a status request for another station and then for one served.
    const auto twoFrames = [&](std::uint8_t station, const Bytes& first, const Bytes& second) {
        Bytes both = rtu::buildFrame(station, first);
        const Bytes next = rtu::buildFrame(1, second);
        both.insert(both.end(), next.begin(), next.end());
        std::string s{'\x01', static_cast<char>(station), static_cast<char>(both.size() - 1)};
        s.append(both.begin() + 1, both.end());
        fuzz::saveSeed(seeds, "two-frames" + std::to_string(station), s);
    };
    twoFrames(1, {wire::kMonitorRead, 0}, {wire::kTableRead, 3, 0, 0});
    twoFrames(3, {wire::kTraceStatus, 0}, {wire::kTraceStatus, 0});
}

} // namespace

const fuzz::Target fuzz::kTarget{nullptr, run, writeSeeds};
