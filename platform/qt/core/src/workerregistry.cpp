#include "platform/qt/workerregistry.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <QCoreApplication>
#include <utility>
#include <vector>

namespace platqt {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<std::unique_ptr<Worker>> workers;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// Deletes the workers whose jobs have returned. Their threads are at their end, so the joins are short;
// they happen outside the lock all the same.
void reapEnded() {
    std::vector<std::unique_ptr<Worker>> ended;
    {
        Registry& r = registry();
        const std::lock_guard lock(r.lock);
        const auto firstEnded = std::stable_partition(r.workers.begin(), r.workers.end(),
                                                      [](const auto& worker) { return worker->busy(); });
        std::move(firstEnded, r.workers.end(), std::back_inserter(ended));
        r.workers.erase(firstEnded, r.workers.end());
    }
}

} // namespace

void giveUpWorker(std::unique_ptr<Worker> worker) {
    if (!worker) {
        return;
    }
    worker->requestStop();
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // Delivered on the application's thread, the thread that gives workers up.
        QObject::connect(
            worker.get(), &Worker::idle, app, [] { reapEnded(); }, Qt::QueuedConnection);
    }
    {
        Registry& r = registry();
        const std::lock_guard lock(r.lock);
        r.workers.push_back(std::move(worker));
    }
    // Its job may have returned before the connection was made.
    reapEnded();
}

bool givenUpWorkersRunning() {
    Registry& r = registry();
    const std::lock_guard lock(r.lock);
    return std::any_of(r.workers.begin(), r.workers.end(), [](const auto& worker) { return worker->busy(); });
}

std::size_t givenUpWorkerCount() {
    Registry& r = registry();
    const std::lock_guard lock(r.lock);
    return r.workers.size();
}

void waitForGivenUpWorkers() {
    std::vector<std::unique_ptr<Worker>> all;
    {
        Registry& r = registry();
        const std::lock_guard lock(r.lock);
        all.swap(r.workers);
    }
    // Each destructor waits for its job.
    all.clear();
}

} // namespace platqt
