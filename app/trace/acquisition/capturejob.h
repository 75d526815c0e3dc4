// One triggered capture as a job of the trace session's worker: it blocks in the trace library until the
// armed drive's recording has been read into the session's capture area, or the capture failed or was
// stopped (a stop of the drive's trace or a closed link ends the wait), then takes the library's status
// words. Its outcome is one typed value that carries the capture's id, the job's result, which the session's
// worker applies on the user-interface thread.
// The job touches nothing but its own copy of the request and the capture area, which the session leaves
// alone until the outcome with that id has arrived.
#pragma once

#include "sorvin/tracearea.h"
#include "sorvin/tracerequest.h"
#include "trace/acquisition/tracelibrary.h"

#include <cstdint>

namespace drovane {

struct CaptureOutcome {
    std::uint64_t id = 0;       // the capture it ends
    int read = 0;               // non-zero: the recording was read
    std::int16_t trgStatus = 0; // getTrgStatus after the capture
    std::uint16_t trgChannel = 0;
    std::uint16_t trgPoint = 0;
    std::int16_t status = 0; // getStatus
    std::int16_t error = 0;  // getErrStatus
};

struct CaptureJob {
    std::uint64_t id = 0;
    TraceRequest request{}; // the library keeps its handles in it while it reads: the job's own
    TraceArea* area = nullptr;
    std::uint16_t spanMs = 0;
    TraceLibraryCalls library;
};

// The job itself, on the worker's thread.
[[nodiscard]] CaptureOutcome readCapture(CaptureJob job);

} // namespace drovane
