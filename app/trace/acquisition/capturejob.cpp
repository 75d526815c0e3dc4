#include "trace/acquisition/capturejob.h"

#include <utility>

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

CaptureWorker::~CaptureWorker() {
    // The jobs emit this object's signal.
    stop();
}

bool CaptureWorker::run(CaptureJob job) {
    return post([this, job = std::move(job)](std::stop_token) { emit finished(readCapture(job)); });
}

} // namespace drovane
