// The trace library's words as the trace session reads them: the trigger and status words of a real-time
// tick, the code whose text says why a trace ended, and the texts of the library's codes.
#pragma once

#include <cstdint>
#include <string>

namespace drovane {

// What a real-time tick finds in getTrgStatus and getStatus.
struct RealTimeWords {
    bool waiting = false;  // no sample published yet: nothing to draw, the next draw is whole
    bool rebuilt = false;  // the full area was rebuilt: the next draw is whole
    bool ended = false;    // the trace has ended (the status word is read only without waiting)
    bool finished = false; // it ended as finished, not with an error
};
[[nodiscard]] RealTimeWords realTimeWords(std::int16_t trigger, std::int16_t status) noexcept;

// The code whose text says why a trace ended with the status word's error bits: both bits getErrStatus's
// code, the link bit alone a link fault, the read bit alone a refused read.
[[nodiscard]] int endErrorCode(std::uint16_t status, std::int16_t error) noexcept;

// The trace text of a library code (the parameter library's, 400 bytes).
[[nodiscard]] std::string traceErrorText(int code);
// The text of a failed real-time start's code: the program's start texts for the codes that have one, the
// trace text of the code otherwise.
[[nodiscard]] std::string startErrorText(int code);

} // namespace drovane
