#include "fuzz/traceanswers.h"

#include "drivecalls.h"
#include "fuzz/givenanswer.h"
#include "fuzz/harness.h"
#include "rtu/wireprotocol.h"

#include <cstddef>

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

// The data of a whole answer of the function with this many data bytes, or nothing.
bool whole(const Bytes& answer, std::uint8_t function, std::size_t dataBytes) {
    return answer.size() == 2 + dataBytes && answer[0] == function && answer[1] == dataBytes;
}

// The result the decoding must give an answer that is not whole.
short failureOf(const Bytes& answer, Request kind) {
    const auto k = static_cast<std::size_t>(kind);
    if (answer.empty()) {
        return 9;
    }
    if (answer.size() == 2 && answer[0] == (kFunctions[k] | wire::kExceptionFlag)) {
        return answer[1] == static_cast<std::uint8_t>(wire::Exception::IllegalFunction) ? short{10}
                                                                                        : kRefusals[k];
    }
    return 2;
}

// A whole answer of the function with this many data bytes that came in time.
bool takes(const Given& g, std::uint8_t function, std::size_t dataBytes) {
    return g.timing == Timing::InTime && whole(g.answer, function, dataBytes);
}

// Whether a call that did not take its answer failed as it should.
bool failsAsItShould(short error, const Given& g, Request kind) {
    switch (g.timing) {
    case Timing::Late:
        return error == 9;
    case Timing::Cut:
        return error == 2 || error == 9;
    case Timing::InTime:
        break;
    }
    const short expected = failureOf(g.answer, kind);
    // On the line, the link waits for the rest of an answer whose length it cannot tell.
    return error == expected || (g.overLine && expected == 2 && error == 9);
}

void setUp(int link, const Given& g) {
    sorvin::DriveSetup setup;
    setup.analogCount = 2;
    std::uint8_t signs = 0xA5;
    const sorvin::CallResult r = sorvin::setUpDrive(link, setup, &signs);
    if (takes(g, wire::kTraceSetup, 2)) {
        fuzz::check(r.ok() && signs == g.answer[3], "a whole set-up answer gives the sign mask");
        return;
    }
    fuzz::check(failsAsItShould(r.error, g, Request::SetUp) && signs == 0xA5,
                "a set-up answer not taken fails and leaves the sign mask");
}

void control(int link, const Given& g) {
    std::uint16_t status = 0xBEEF;
    const sorvin::CallResult r = sorvin::controlDrive(link, true, &status);
    if (takes(g, wire::kTraceControl, 3)) {
        fuzz::check(r.ok() && status == big(g.answer, 3), "a whole control answer gives the status word");
        return;
    }
    fuzz::check(failsAsItShould(r.error, g, Request::Control) && status == 0xBEEF,
                "a control answer not taken fails and leaves the status word");
}

void status(int link, const Given& g) {
    const sorvin::DriveStatus before{1, 2, 3, 4};
    sorvin::DriveStatus s = before;
    const sorvin::CallResult r = sorvin::driveStatus(link, s);
    if (takes(g, wire::kTraceStatus, 9)) {
        fuzz::check(r.ok() && s.status == big(g.answer, 2) && s.point == big(g.answer, 4) &&
                        s.channel == g.answer[6] && s.count == big(g.answer, 7),
                    "a whole status answer gives its fields");
        return;
    }
    fuzz::check(failsAsItShould(r.error, g, Request::Status) && s.status == before.status &&
                    s.point == before.point && s.channel == before.channel && s.count == before.count,
                "a status answer not taken fails and leaves the status");
}

void ringRead(int link, int wordsPerSample, const Given& g) {
    sorvin::RingSamples ring;
    ring.first = 77;
    ring.words = {1, 2, 3};
    const sorvin::CallResult r = sorvin::readRing(link, 255, wordsPerSample, ring, 1000);
    const Bytes& answer = g.answer;
    const std::size_t samples = answer.size() >= 9 ? answer[8] : 0;
    if (answer.size() >= 9 &&
        takes(g, wire::kTraceRingRead, 7 + 2 * static_cast<std::size_t>(wordsPerSample) * samples)) {
        bool same = r.ok() && ring.first == (std::uint32_t{big(answer, 2)} << 16 | big(answer, 4)) &&
                    ring.lost == big(answer, 6) &&
                    ring.words.size() == samples * static_cast<std::size_t>(wordsPerSample);
        for (std::size_t i = 0; same && i < ring.words.size(); ++i) {
            same = ring.words[i] == big(answer, 9 + 2 * i);
        }
        fuzz::check(same, "a whole ring answer gives its head and every word of its samples");
        return;
    }
    fuzz::check(failsAsItShould(r.error, g, Request::RingRead) && ring.first == 77 && ring.words.size() == 3,
                "a ring answer not taken fails and leaves the samples");
}

void recordingRead(int link, int wordsPerSample, int count, const Given& g) {
    std::vector<std::uint16_t> words{9};
    const sorvin::CallResult r = sorvin::readRecording(link, 0, count, wordsPerSample, words);
    if (takes(g, wire::kTraceRecordingRead, 2 * static_cast<std::size_t>(count * wordsPerSample))) {
        bool same = r.ok() && words.size() == 1 + static_cast<std::size_t>(count * wordsPerSample);
        for (std::size_t i = 1; same && i < words.size(); ++i) {
            same = words[i] == big(g.answer, 2 * i);
        }
        fuzz::check(same, "a whole recording answer appends every word");
        return;
    }
    fuzz::check(failsAsItShould(r.error, g, Request::RecordingRead) && words.size() == 1,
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
