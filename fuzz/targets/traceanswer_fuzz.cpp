// The trace library's decoding of a drive's trace answers: the simulated drive of station 256 answers any
// bytes to each trace request (set-up, start or stop, status, ring read, recording read). A call
// succeeds only on a whole answer of its request: the function code, a byte count that agrees with the
// length, and the length the request expects (a ring read: as many samples as its count byte says, of the
// words per sample asked for); its outputs are then the answer's fields and words. An exception answer
// is the drive's refusal (10 for an unknown function); no answer a time-out (9); anything else a link
// fault (2), which leaves the outputs as they were.
//
// Input: byte 0 the request kind (with bit 7: the answer's byte count is made to agree with its length),
// byte 1 its size (words per sample, and for a recording read the samples asked for), then the answer PDU.
#include "drivecalls.h"
#include "drivesim/drivebank.h"
#include "drivesim/faultrule.h"
#include "fuzz/givenanswer.h"
#include "fuzz/harness.h"
#include "lumeqa/lumeqa.h"
#include "lumeqa/simulator.h"
#include "rtu/wireprotocol.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

namespace wire = rtu::wire;
using Bytes = std::vector<std::uint8_t>;

int handle = -1;

enum class Request : std::uint8_t { SetUp, Control, Status, RingRead, RecordingRead, Count };

constexpr std::uint8_t kFunctions[] = {wire::kTraceSetup, wire::kTraceControl, wire::kTraceStatus,
                                       wire::kTraceRingRead, wire::kTraceRecordingRead};
// What an exception answer is refused as, by request.
constexpr short kRefusals[] = {8, 8, 3, 3, 3};

void prepare(const testsupport::ProgramFolder&) {
    OncOpenBlock block{};
    std::strcpy(block.szTimeOut, "100");
    block.nStation = LUMEQA_SIMULATOR_STATION;
    fuzz::check(Onc_Net_Open_General(&block) == LUMEQA_OK, "the simulator's link opens");
    handle = block.nHandle;
}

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

void setUp(const Bytes& answer) {
    sorvin::DriveSetup setup;
    setup.analogCount = 2;
    std::uint8_t signs = 0xA5;
    const sorvin::CallResult r = sorvin::setUpDrive(handle, setup, &signs);
    if (whole(answer, wire::kTraceSetup, 2)) {
        fuzz::check(r.ok() && signs == answer[3], "a whole set-up answer gives the sign mask");
        return;
    }
    fuzz::check(r.error == failureOf(answer, Request::SetUp) && signs == 0xA5,
                "a set-up answer that is not whole fails and leaves the sign mask");
}

void control(const Bytes& answer) {
    std::uint16_t status = 0xBEEF;
    const sorvin::CallResult r = sorvin::controlDrive(handle, true, &status);
    if (whole(answer, wire::kTraceControl, 3)) {
        fuzz::check(r.ok() && status == big(answer, 3), "a whole control answer gives the status word");
        return;
    }
    fuzz::check(r.error == failureOf(answer, Request::Control) && status == 0xBEEF,
                "a control answer that is not whole fails and leaves the status word");
}

void status(const Bytes& answer) {
    const sorvin::DriveStatus before{1, 2, 3, 4};
    sorvin::DriveStatus s = before;
    const sorvin::CallResult r = sorvin::driveStatus(handle, s);
    if (whole(answer, wire::kTraceStatus, 9)) {
        fuzz::check(r.ok() && s.status == big(answer, 2) && s.point == big(answer, 4) &&
                        s.channel == answer[6] && s.count == big(answer, 7),
                    "a whole status answer gives its fields");
        return;
    }
    fuzz::check(r.error == failureOf(answer, Request::Status) && s.status == before.status &&
                    s.point == before.point && s.channel == before.channel && s.count == before.count,
                "a status answer that is not whole fails and leaves the status");
}

void ringRead(int wordsPerSample, const Bytes& answer) {
    sorvin::RingSamples ring;
    ring.first = 77;
    ring.words = {1, 2, 3};
    const sorvin::CallResult r = sorvin::readRing(handle, 255, wordsPerSample, ring, 1000);
    const std::size_t samples = answer.size() >= 9 ? answer[8] : 0;
    if (answer.size() >= 9 &&
        whole(answer, wire::kTraceRingRead, 7 + 2 * static_cast<std::size_t>(wordsPerSample) * samples)) {
        bool same = r.ok() && ring.first == (std::uint32_t{big(answer, 2)} << 16 | big(answer, 4)) &&
                    ring.lost == big(answer, 6) &&
                    ring.words.size() == samples * static_cast<std::size_t>(wordsPerSample);
        for (std::size_t i = 0; same && i < ring.words.size(); ++i) {
            same = ring.words[i] == big(answer, 9 + 2 * i);
        }
        fuzz::check(same, "a whole ring answer gives its head and every word of its samples");
        return;
    }
    fuzz::check(r.error == failureOf(answer, Request::RingRead) && ring.first == 77 && ring.words.size() == 3,
                "a ring answer that is not whole fails and leaves the samples");
}

void recordingRead(int wordsPerSample, int count, const Bytes& answer) {
    std::vector<std::uint16_t> words{9};
    const sorvin::CallResult r = sorvin::readRecording(handle, 0, count, wordsPerSample, words);
    if (whole(answer, wire::kTraceRecordingRead, 2 * static_cast<std::size_t>(count * wordsPerSample))) {
        bool same = r.ok() && words.size() == 1 + static_cast<std::size_t>(count * wordsPerSample);
        for (std::size_t i = 1; same && i < words.size(); ++i) {
            same = words[i] == big(answer, 2 * i);
        }
        fuzz::check(same, "a whole recording answer appends every word");
        return;
    }
    fuzz::check(r.error == failureOf(answer, Request::RecordingRead) && words.size() == 1,
                "a recording answer that is not whole fails and appends nothing");
}

void run(std::string_view input) {
    if (input.size() < 2) {
        return;
    }
    const auto kind =
        static_cast<Request>((static_cast<std::uint8_t>(input[0]) & 0x7F) % static_cast<int>(Request::Count));
    const auto size = static_cast<std::uint8_t>(input[1]);
    Bytes answer(input.begin() + 2, input.end());
    if ((static_cast<std::uint8_t>(input[0]) & 0x80) != 0 && answer.size() >= 2) {
        answer[1] = static_cast<std::uint8_t>(answer.size() - 2);
    }
    fuzz::answerEveryRequest(answer);
    const int wordsPerSample = 1 + size % 4;
    switch (kind) {
    case Request::SetUp:
        setUp(answer);
        break;
    case Request::Control:
        control(answer);
        break;
    case Request::Status:
        status(answer);
        break;
    case Request::RingRead:
        ringRead(wordsPerSample, answer);
        break;
    case Request::RecordingRead:
    case Request::Count:
        recordingRead(wordsPerSample, 1 + (size >> 2) % 16, answer);
        break;
    }
}

// A whole answer and an exception answer to each kind of request.
void writeSeeds(const std::filesystem::path& seeds) {
    const std::string inputs[] = {
        fuzz::answerSeed(Request::SetUp, 0, {wire::kTraceSetup, 2, 0, 0x03}),
        fuzz::answerSeed(Request::SetUp, 0, {wire::kTraceSetup | wire::kExceptionFlag, 3}),
        fuzz::answerSeed(Request::Control, 0, {wire::kTraceControl, 3, 1, 0, 4}),
        fuzz::answerSeed(Request::Control, 0, {wire::kTraceControl | wire::kExceptionFlag, 1}),
        fuzz::answerSeed(Request::Status, 0, {wire::kTraceStatus, 9, 0, 3, 0, 10, 1, 0, 40, 0, 0}),
        fuzz::answerSeed(Request::Status, 0, {wire::kTraceStatus | wire::kExceptionFlag, 6}),
        fuzz::answerSeed(Request::RingRead, 1,
                         {wire::kTraceRingRead, 15, 0, 0, 3, 232, 0, 2, 2, 0, 1, 0, 2, 0, 3, 0, 4}),
        fuzz::answerSeed(Request::RingRead, 0, {wire::kTraceRingRead, 7, 0, 0, 0, 0, 0, 0, 0}),
        fuzz::answerSeed(Request::RecordingRead, 4, {wire::kTraceRecordingRead, 4, 0x12, 0x34, 0x56, 0x78}),
        fuzz::answerSeed(Request::RecordingRead, 0, {wire::kTraceRecordingRead | wire::kExceptionFlag, 2}),
    };
    int n = 0;
    for (const std::string& s : inputs) {
        fuzz::saveSeed(seeds, "answer" + std::to_string(++n), s);
    }
}

} // namespace

const fuzz::Target fuzz::kTarget{prepare, run, writeSeeds};
