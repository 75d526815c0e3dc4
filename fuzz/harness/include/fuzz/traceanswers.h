// The trace requests of the trace library's drive calls, and what each call must make of a drive's answer:
// a call succeeds only on a whole answer of its request that reached it (the function code, a byte count
// that agrees with the length, and the length the request expects: a ring read as many samples as its
// count byte says, of the words per sample asked for), and its outputs are then the answer's fields and
// words. An exception answer is the drive's refusal (10 for an unknown function); no answer a time-out
// (9); anything else a link fault (2). A call that fails leaves its outputs as they were.
//
// On a serial line the call meets not the answer the drive meant but the frame the link cuts from the
// bytes that reach the line in time: where they begin with a whole frame ([station][function][n][n data
// bytes][CRC], or [station][function | 80][code][CRC]), that frame is the answer, whatever follows it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz::trace {

using Bytes = std::vector<std::uint8_t>;

enum class Request : std::uint8_t { SetUp, Control, Status, RingRead, RecordingRead, Count };

// An answer as it reaches the call.
struct Given {
    // Without a line (the simulated drive): the answer PDU, which the link hands over as it is. On a
    // serial line: the bytes that reach the line before the call gives up (the frame sent, its first bytes
    // when it is cut short, nothing when it comes late).
    Bytes answer;
    bool overLine = false;
    std::uint8_t station = 0; // on a line: the link's station
    // On a line, asked once the call has returned: true when the bytes may have reached the line only
    // after the call's time-out had run out (the drive was held up), so that the call may also fail for
    // want of an answer.
    std::function<bool()> mayHaveComeLate;
};

// Makes the call of kind on the link (size: words per sample, and for a recording read the samples asked
// for) and checks what it made of the answer.
void callAndCheck(int link, Request kind, std::uint8_t size, const Given& g);

// A whole answer and an exception answer to each kind of request, as inputs: byte 0 the kind, byte 1 the
// size, then the answer; two for each kind, in the order of the kinds.
[[nodiscard]] std::vector<std::string> answerSeeds();

} // namespace fuzz::trace
