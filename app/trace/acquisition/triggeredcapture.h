// TriggeredCapture: the worker of one triggered capture. Its one job blocks in the trace library until
// the armed drive's recording has been read into the area record it was given, or the capture failed or
// was stopped (a stop of the drive's trace or a closed link ends the wait), then reports the outcome with
// the library's status words, queued to whoever listens on the user-interface thread. It touches nothing
// but that record and the buffers behind it, which nobody else uses until the outcome has arrived.
#pragma once

#include "platform/qt/worker.h"
#include "sorvin/tracearea.h"
#include "sorvin/tracerequest.h"

#include <cstdint>
#include <QMetaType>

namespace drovane {

struct CaptureOutcome {
    int read = 0;               // non-zero: the recording was read
    std::int16_t trgStatus = 0; // getTrgStatus after the capture
    std::uint16_t trgChannel = 0;
    std::uint16_t trgPoint = 0;
    std::int16_t status = 0; // getStatus
    std::int16_t error = 0;  // getErrStatus
};

class TriggeredCapture : public platqt::Worker {
    Q_OBJECT

public:
    TriggeredCapture() = default;
    ~TriggeredCapture() override;

    // Queues the capture of the request's armed station into area. False when the worker cannot run it
    // (no outcome comes then).
    bool start(const TraceRequest& request, TraceArea& area, std::uint16_t spanMs);

signals:
    // Emitted on the worker's thread as the job's last step.
    void finished(const drovane::CaptureOutcome& outcome);
};

} // namespace drovane

Q_DECLARE_METATYPE(drovane::CaptureOutcome)
