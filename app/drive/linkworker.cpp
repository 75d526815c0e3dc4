/*
 * Connects the finished signal so that the closure it carries runs from the receiver's event loop,
 * and passes retired workers to the registry.
 */
#include "drive/linkworker.h"

#include "platform/qt/workerregistry.h"

namespace drovane {

LinkWorker::LinkWorker(QObject* receiver) {
    connect(
        this, &LinkWorker::finished, receiver, [](const std::function<void()>& apply) { apply(); },
        Qt::QueuedConnection);
}

LinkWorker::~LinkWorker() {
    stop();
}

void LinkWorker::release(std::unique_ptr<LinkWorker> worker) {
    platqt::giveUpWorker(std::move(worker));
}

} // namespace drovane
