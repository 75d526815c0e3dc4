/*
 * Runs the blocking trace read and only afterwards collects the library's trigger, status and
 * error words, so that the outcome describes the read just ended.
 */
#include "trace/acquisition/capturejob.h"

namespace drovane {

CaptureOutcome readCapture(CaptureJob job) {
    CaptureOutcome outcome;
    outcome.id = job.id;
    outcome.read = job.library.TrgHistoricalTrace(&job.request, 0, job.area, nullptr, nullptr, job.spanMs);
    outcome.trgStatus = job.library.getTrgStatus(&outcome.trgChannel, &outcome.trgPoint);
    outcome.status = job.library.getStatus();
    outcome.error = job.library.getErrStatus();
    return outcome;
}

} // namespace drovane
