// The workers that their windows gave up. A window that ends while its worker's job still runs (a transfer
// that did not stop after Cancel) does not wait for it and kills nothing: it hands the worker over here.
// The registry asks the worker to stop, keeps it (and so everything its job holds) while the job runs,
// joins and deletes it as soon as the job has returned, and waits for every worker it still holds when the
// program ends. Meanwhile such a job may still be using the link to a drive: a caller about to start a new
// transfer asks givenUpWorkersRunning() first and refuses while it is true.
//
// A given-up job must not wait for the user-interface thread (a blocking-queued call): the program's end
// waits for it there.
#pragma once

#include "platform/qt/worker.h"

#include <cstddef>
#include <memory>

namespace platqt {

// Takes worker over: requestStop() (it takes no more jobs), then it is kept until its job has returned.
// A worker that is already idle is deleted at once. Nothing for a null worker. Called on the thread that
// made the worker (the user-interface thread), where it is also deleted later.
void giveUpWorker(std::unique_ptr<Worker> worker);

// True while a given-up worker's job still runs. Any thread.
[[nodiscard]] bool givenUpWorkersRunning();

// The given-up workers held now, ended or not. Any thread.
[[nodiscard]] std::size_t givenUpWorkerCount();

// Waits until every given-up job has returned and deletes the workers (the program's end; the caller
// shows the wait cursor). On the thread that gave them up.
void waitForGivenUpWorkers();

} // namespace platqt
