// The trace requests of the trace library's drive calls, and what each call must make of a drive's answer:
// a call succeeds only on a whole answer of its request that came in time (the function code, a byte count
// that agrees with the length, and the length the request expects: a ring read as many samples as its
// count byte says, of the words per sample asked for), and its outputs are then the answer's fields and
// words. An exception answer is the drive's refusal (10 for an unknown function); no answer a time-out
// (9); anything else a link fault (2). A call that fails leaves its outputs as they were.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz::trace {

using Bytes = std::vector<std::uint8_t>;

enum class Request : std::uint8_t { SetUp, Control, Status, RingRead, RecordingRead, Count };

// How an answer reaches the call that asked.
enum class Timing : std::uint8_t { InTime, Late, Cut };

// An answer as the call meets it.
struct Given {
    Bytes answer;
    Timing timing = Timing::InTime;
    bool overLine = false; // on a serial line, where an answer of unknown length is waited for
};

// Makes the call of kind on the link (size: words per sample, and for a recording read the samples asked
// for) and checks what it made of the answer.
void callAndCheck(int link, Request kind, std::uint8_t size, const Given& g);

// A whole answer and an exception answer to each kind of request, as inputs: byte 0 the kind, byte 1 the
// size, then the answer; two for each kind, in the order of the kinds.
[[nodiscard]] std::vector<std::string> answerSeeds();

} // namespace fuzz::trace
