#include "trace/acquisition/triggeredcapture.h"

#include "sorvin/sorvin.h"

namespace drovane {

TriggeredCapture::~TriggeredCapture() {
    // The job emits this object's signal.
    stop();
}

bool TriggeredCapture::start(const TraceRequest& request, TraceArea& area, std::uint16_t spanMs) {
    return post([this, request, &area, spanMs](std::stop_token) {
        // The library keeps its handles in the request while it reads; this copy is the worker's own.
        TraceRequest own = request;
        CaptureOutcome outcome;
        outcome.read = TrgHistoricalTrace(&own, 0, &area, nullptr, nullptr, spanMs);
        outcome.trgStatus = getTrgStatus(&outcome.trgChannel, &outcome.trgPoint);
        outcome.status = getStatus();
        outcome.error = getErrStatus();
        emit finished(outcome);
    });
}

} // namespace drovane
