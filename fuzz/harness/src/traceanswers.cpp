#include "fuzz/traceanswers.h"

#include "drivecalls.h"
#include "fuzz/givenanswer.h"
#include "fuzz/harness.h"
#include "rtu/rtuframe.h"
#include "rtu/wireprotocol.h"

#include <cstddef>
#include <optional>
#include <span>

namespace fuzz::trace {

namespace {

namespace wire = rtu::wire;

constexpr std::uint8_t kFunctions[] = {wire::kTraceSetup, wire::kTraceControl, wire::kTraceStatus,
                                       wire::kTraceRingRead, wire::kTraceRecordingRead};
// What an exception answer is refused as, by request.
constexpr short kRefusals[] = {8, 8, 3, 3, 3};

std::uint16_t big(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

// What the link hands a call: an answer PDU, or the failure it gives the call instead.
struct Met {
    std::optional<Bytes> pdu;
    short error = 0; // without a PDU
};

// What the link makes of the bytes that reach the line in time for a request of this function: it reads
// as many bytes as the head of a frame says and no more, so a whole frame at the head is the answer
// whatever follows it. A frame cut short is waited for until the bytes pause (a time-out); one whose
// length the head cannot tell (another function, or longer than a frame may be) is read up to a silence
// and is a link fault, as is a whole frame of another station or whose CRC does not hold.
Met onLine(const Bytes& arrived, std::uint8_t function, std::uint8_t station) {
    constexpr Met kCutShort{std::nullopt, 9};
    constexpr Met kUnframed{std::nullopt, 2};
    if (arrived.size() < 2) {
        return kCutShort;
    }
    std::size_t length = 0;
    if (arrived[1] == (function | wire::kExceptionFlag)) {
        length = 3 + 2;
    } else if (arrived[1] != function) {
        return kUnframed;
    } else if (arrived.size() < 3) {
        return kCutShort;
    } else {
        length = 3 + std::size_t{arrived[2]} + 2;
        if (length > wire::kMaxFrame) {
            return kUnframed;
        }
    }
    if (arrived.size() < length) {
        return kCutShort;
    }
    const std::span<const std::uint8_t> frame(arrived.data(), length);
    const std::uint16_t crc = rtu::crc16(frame.first(length - 2));
    if (frame[0] != station || frame[length - 2] != (crc & 0xFF) || frame[length - 1] != (crc >> 8)) {
        return kUnframed;
    }
    return {Bytes(frame.begin() + 1, frame.end() - 2)};
}

// What the link hands the call of this kind, which failed with error or succeeded (0).
Met metBy(const Given& g, Request kind, short error) {
    if (g.overLine && error == 9 && g.mayHaveComeLate && g.mayHaveComeLate()) {
        return {std::nullopt, 9};
    }
    if (g.overLine) {
        return onLine(g.answer, kFunctions[static_cast<std::size_t>(kind)], g.station);
    }
    if (g.answer.empty()) {
        return {std::nullopt, 9};
    }
    return {g.answer};
}

// The data of a whole answer of the function with this many data bytes, or nothing.
bool whole(const Bytes& answer, std::uint8_t function, std::size_t dataBytes) {
    return answer.size() == 2 + dataBytes && answer[0] == function && answer[1] == dataBytes;
}

// The result the decoding must give an answer PDU that is not whole.
short failureOf(const Bytes& answer, Request kind) {
    const auto k = static_cast<std::size_t>(kind);
    if (answer.size() == 2 && answer[0] == (kFunctions[k] | wire::kExceptionFlag)) {
        return answer[1] == static_cast<std::uint8_t>(wire::Exception::IllegalFunction) ? short{10}
                                                                                        : kRefusals[k];
    }
    return 2;
}

// A whole answer of the function with this many data bytes reached the call.
bool takes(const Met& m, std::uint8_t function, std::size_t dataBytes) {
    return m.pdu && whole(*m.pdu, function, dataBytes);
}

// Whether a call that did not take its answer failed as it should.
bool failsAsItShould(short error, const Met& m, Request kind) {
    return error == (m.pdu ? failureOf(*m.pdu, kind) : m.error);
}

void setUp(int link, const Given& g) {
    sorvin::DriveSetup setup;
    setup.analogCount = 2;
    std::uint8_t signs = 0xA5;
    const sorvin::CallResult r = sorvin::setUpDrive(link, setup, &signs);
    const Met m = metBy(g, Request::SetUp, r.error);
    if (takes(m, wire::kTraceSetup, 2)) {
        fuzz::check(r.ok() && signs == (*m.pdu)[3], "a whole set-up answer gives the sign mask");
        return;
    }
    fuzz::check(failsAsItShould(r.error, m, Request::SetUp) && signs == 0xA5,
                "a set-up answer not taken fails and leaves the sign mask");
}

void control(int link, const Given& g) {
    std::uint16_t status = 0xBEEF;
    const sorvin::CallResult r = sorvin::controlDrive(link, true, &status);
    const Met m = metBy(g, Request::Control, r.error);
    if (takes(m, wire::kTraceControl, 3)) {
        fuzz::check(r.ok() && status == big(*m.pdu, 3), "a whole control answer gives the status word");
        return;
    }
    fuzz::check(failsAsItShould(r.error, m, Request::Control) && status == 0xBEEF,
                "a control answer not taken fails and leaves the status word");
}

void status(int link, const Given& g) {
    const sorvin::DriveStatus before{1, 2, 3, 4};
    sorvin::DriveStatus s = before;
    const sorvin::CallResult r = sorvin::driveStatus(link, s);
    const Met m = metBy(g, Request::Status, r.error);
    if (takes(m, wire::kTraceStatus, 9)) {
        const Bytes& answer = *m.pdu;
        fuzz::check(r.ok() && s.status == big(answer, 2) && s.point == big(answer, 4) &&
                        s.channel == answer[6] && s.count == big(answer, 7),
                    "a whole status answer gives its fields");
        return;
    }
    fuzz::check(failsAsItShould(r.error, m, Request::Status) && s.status == before.status &&
                    s.point == before.point && s.channel == before.channel && s.count == before.count,
                "a status answer not taken fails and leaves the status");
}

void ringRead(int link, int wordsPerSample, const Given& g) {
    sorvin::RingSamples ring;
    ring.first = 77;
    ring.words = {1, 2, 3};
    const sorvin::CallResult r = sorvin::readRing(link, 255, wordsPerSample, ring, 1000);
    const Met m = metBy(g, Request::RingRead, r.error);
    const Bytes answer = m.pdu.value_or(Bytes{});
    const std::size_t samples = answer.size() >= 9 ? answer[8] : 0;
    if (answer.size() >= 9 &&
        takes(m, wire::kTraceRingRead, 7 + 2 * static_cast<std::size_t>(wordsPerSample) * samples)) {
        bool same = r.ok() && ring.first == (std::uint32_t{big(answer, 2)} << 16 | big(answer, 4)) &&
                    ring.lost == big(answer, 6) &&
                    ring.words.size() == samples * static_cast<std::size_t>(wordsPerSample);
        for (std::size_t i = 0; same && i < ring.words.size(); ++i) {
            same = ring.words[i] == big(answer, 9 + 2 * i);
        }
        fuzz::check(same, "a whole ring answer gives its head and every word of its samples");
        return;
    }
    fuzz::check(failsAsItShould(r.error, m, Request::RingRead) && ring.first == 77 && ring.words.size() == 3,
                "a ring answer not taken fails and leaves the samples");
}

void recordingRead(int link, int wordsPerSample, int count, const Given& g) {
    std::vector<std::uint16_t> words{9};
    const sorvin::CallResult r = sorvin::readRecording(link, 0, count, wordsPerSample, words);
    const Met m = metBy(g, Request::RecordingRead, r.error);
    if (takes(m, wire::kTraceRecordingRead, 2 * static_cast<std::size_t>(count * wordsPerSample))) {
        bool same = r.ok() && words.size() == 1 + static_cast<std::size_t>(count * wordsPerSample);
        for (std::size_t i = 1; same && i < words.size(); ++i) {
            same = words[i] == big(*m.pdu, 2 * i);
        }
        fuzz::check(same, "a whole recording answer appends every word");
        return;
    }
    fuzz::check(failsAsItShould(r.error, m, Request::RecordingRead) && words.size() == 1,
                "a recording answer not taken fails and appends nothing");
}

} // namespace

void callAndCheck(int link, Request kind, std::uint8_t size, const Given& g) {
    const int wordsPerSample = 1 + size % 4;
    switch (kind) {
    case Request::SetUp:
        setUp(link, g);
        break;
    case Request::Control:
        control(link, g);
        break;
    case Request::Status:
        status(link, g);
        break;
    case Request::RingRead:
        ringRead(link, wordsPerSample, g);
        break;
    case Request::RecordingRead:
    case Request::Count:
        recordingRead(link, wordsPerSample, 1 + (size >> 2) % 16, g);
        break;
    }
}

std::vector<std::string> answerSeeds() {
    return {
        answerSeed(Request::SetUp, 0, {wire::kTraceSetup, 2, 0, 0x03}),
        answerSeed(Request::SetUp, 0, {wire::kTraceSetup | wire::kExceptionFlag, 3}),
        answerSeed(Request::Control, 0, {wire::kTraceControl, 3, 1, 0, 4}),
        answerSeed(Request::Control, 0, {wire::kTraceControl | wire::kExceptionFlag, 1}),
        answerSeed(Request::Status, 0, {wire::kTraceStatus, 9, 0, 3, 0, 10, 1, 0, 40, 0, 0}),
        answerSeed(Request::Status, 0, {wire::kTraceStatus | wire::kExceptionFlag, 6}),
        answerSeed(Request::RingRead, 1,
                   {wire::kTraceRingRead, 15, 0, 0, 3, 232, 0, 2, 2, 0, 1, 0, 2, 0, 3, 0, 4}),
        answerSeed(Request::RingRead, 0, {wire::kTraceRingRead, 7, 0, 0, 0, 0, 0, 0, 0}),
        answerSeed(Request::RecordingRead, 4, {wire::kTraceRecordingRead, 4, 0x12, 0x34, 0x56, 0x78}),
        answerSeed(Request::RecordingRead, 0, {wire::kTraceRecordingRead | wire::kExceptionFlag, 2}),
    };
}

} // namespace fuzz::trace
