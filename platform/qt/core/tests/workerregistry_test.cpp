// Given-up workers: kept with what their job holds while the job runs, stopped, joined as soon as the job
// returns, and waited for at the end.
#include "platform/qt/workerregistry.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QCoreApplication>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Delivers queued calls until done() holds, for ten seconds at the most.
bool deliverUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        // Reaping of given-up workers is a queued call to the application object, so sleeping
        // alone would not let it happen.
        QCoreApplication::sendPostedEvents();
        std::this_thread::sleep_for(1ms);
    }
    // Asked once more, so a condition met just at the deadline still counts.
    return done();
}

// A job that ignores its stop token and runs until it is released.
struct StubbornJob {
    std::atomic<bool> started = false;
    std::atomic<bool> released = false;
    // Read from the token only after release, so it tells whether a stop was requested while the
    // job ran on.
    std::atomic<bool> sawStop = false;
};

std::unique_ptr<platqt::Worker> startStubborn(const std::shared_ptr<StubbornJob>& job) {
    auto worker = std::make_unique<platqt::Worker>();
    // The job holds its own share of the data, which therefore lives as long as the worker keeps
    // the job.
    EXPECT_TRUE(worker->post([job](std::stop_token stop) {
        job->started = true;
        while (!job->released) {
            std::this_thread::sleep_for(1ms);
        }
        job->sawStop = stop.stop_requested();
    }));
    // Returns only with the job running; giving the worker up earlier could drop the job from the
    // queue unrun.
    EXPECT_TRUE(deliverUntil([&] { return job->started.load(); }));
    return worker;
}

class WorkerRegistry : public ::testing::Test {
protected:
    // The registry is shared by the whole process, so a worker left in it would spoil the counts
    // of the next test.
    void TearDown() override {
        platqt::waitForGivenUpWorkers();
        EXPECT_EQ(platqt::givenUpWorkerCount(), 0U);
    }
};

TEST_F(WorkerRegistry, KeepsARunningJobAndWhatItHoldsThenJoinsItWhenItReturns) {
    auto job = std::make_shared<StubbornJob>();
    const std::weak_ptr<StubbornJob> held = job;
    auto worker = startStubborn(job);
    // Stays valid after the reset because the running job is now the owner.
    StubbornJob& running = *job;
    job.reset(); // the window that started it is gone

    platqt::giveUpWorker(std::move(worker));
    EXPECT_TRUE(platqt::givenUpWorkersRunning());
    EXPECT_EQ(platqt::givenUpWorkerCount(), 1U);
    ASSERT_FALSE(held.expired()) << "the job's data outlives its window while the job runs";

    // The last use of running: once released, the job may end and take the data with it.
    running.released = true;
    EXPECT_TRUE(deliverUntil([] { return platqt::givenUpWorkerCount() == 0; }))
        << "the worker is joined once its job has returned, without waiting for the end";
    EXPECT_FALSE(platqt::givenUpWorkersRunning());
    EXPECT_TRUE(held.expired());
}

TEST_F(WorkerRegistry, AsksTheWorkerToStopAndTakesNoMoreJobs) {
    auto job = std::make_shared<StubbornJob>();
    auto worker = startStubborn(job);
    // Usable after the handover as long as the job is unreleased, since the registry deletes only
    // workers that are not busy.
    platqt::Worker* raw = worker.get();
    platqt::giveUpWorker(std::move(worker));
    EXPECT_TRUE(raw->stopRequested());
    EXPECT_FALSE(raw->post([](std::stop_token) {}));
    job->released = true;
    platqt::waitForGivenUpWorkers();
    EXPECT_TRUE(job->sawStop);
}

TEST_F(WorkerRegistry, AnIdleWorkerGoesAtOnceAndNullIsNothing) {
    platqt::giveUpWorker(nullptr);
    auto worker = std::make_unique<platqt::Worker>();
    ASSERT_TRUE(worker->post([](std::stop_token) {}));
    worker->waitIdle();
    platqt::giveUpWorker(std::move(worker));
    // No events are delivered before this check: giveUpWorker() itself reaps a worker that is
    // already idle.
    EXPECT_EQ(platqt::givenUpWorkerCount(), 0U);
}

TEST_F(WorkerRegistry, TheEndWaitsForEveryJob) {
    auto first = std::make_shared<StubbornJob>();
    auto second = std::make_shared<StubbornJob>();
    platqt::giveUpWorker(startStubborn(first));
    platqt::giveUpWorker(startStubborn(second));
    // Release has to come from another thread, as this one is blocked in the wait. The delay makes
    // it likely that the wait begins while both jobs still run.
    std::jthread release([first, second] {
        std::this_thread::sleep_for(20ms);
        first->released = true;
        second->released = true;
    });
    platqt::waitForGivenUpWorkers();
    EXPECT_EQ(platqt::givenUpWorkerCount(), 0U);
    EXPECT_TRUE(first->sawStop);
    EXPECT_TRUE(second->sawStop);
}

} // namespace
