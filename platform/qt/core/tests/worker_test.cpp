// The worker pattern: jobs in order on the worker's thread, results applied queued on the receiver's
// thread and dropped when the receiver is gone, a job's error reaching the interface thread, and a
// destruction that stops the running job and waits for it.
#include "platform/qt/worker.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <QCoreApplication>
#include <QThread>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A worker whose jobs hand back a number.
class NumberWorker : public platqt::Worker {
    Q_OBJECT

public:
    // Must stop here and not only in the base destructor: the jobs use this object and emit its
    // signal, and by the time the base destructor runs the derived part is gone.
    ~NumberWorker() override { stop(); }

    // A failed ASSERT_TRUE returns from this helper only, so the calling test goes on.
    void postNumber(int number) {
        ASSERT_TRUE(post([this, number](std::stop_token) { emit numberReady(number); }));
    }

signals:
    void numberReady(int number);
};

// What reached the interface thread.
struct Received {
    std::vector<int> numbers;
    std::vector<QString> failures;
    bool allOnInterfaceThread = true;

    // Latches: one call on another thread leaves the flag false for good, whatever the later calls
    // find.
    void note() { allOnInterfaceThread = allOnInterfaceThread && QThread::currentThread() == qApp->thread(); }
};

// Delivers the calls queued for the current thread without running an event loop, so a test
// decides exactly when results arrive.
void deliverPosted() {
    QCoreApplication::sendPostedEvents();
}

TEST(Worker, RunsJobsInOrderOffTheInterfaceThreadAndDeliversTheirResultsThere) {
    NumberWorker worker;
    QObject receiver;
    Received received;
    // The signal is emitted on the worker's thread while the receiver lives on the test's, so the
    // default connection type queues the call.
    QObject::connect(&worker, &NumberWorker::numberReady, &receiver, [&received](int n) {
        received.note();
        received.numbers.push_back(n);
    });
    std::atomic<bool> ranOnInterfaceThread = false;
    ASSERT_TRUE(worker.post([&ranOnInterfaceThread](std::stop_token) {
        ranOnInterfaceThread = QThread::currentThread() == qApp->thread();
    }));
    for (int n = 1; n <= 5; ++n) {
        worker.postNumber(n);
    }
    // Once this returns the five signals have been emitted and their calls are queued, which makes
    // the check for an empty list below meaningful and not a matter of timing.
    worker.waitIdle();
    EXPECT_FALSE(ranOnInterfaceThread);
    EXPECT_TRUE(received.numbers.empty()) << "results wait for the interface thread's event loop";
    deliverPosted();
    EXPECT_EQ(received.numbers, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(received.allOnInterfaceThread);
    EXPECT_FALSE(worker.busy());
}

TEST(Worker, ResultsForAReceiverThatIsGoneAreDropped) {
    NumberWorker worker;
    auto receiver = std::make_unique<QObject>();
    // Shared with the slot by value, so the counter does not depend on how long the slot is kept.
    auto delivered = std::make_shared<int>(0);
    QObject::connect(&worker, &NumberWorker::numberReady, receiver.get(), [delivered](int) { ++*delivered; });

    worker.postNumber(1); // posted to the receiver, not yet delivered, when it goes
    worker.waitIdle();
    receiver.reset();
    // The connection ended with the receiver, so this emission finds no slot and queues nothing.
    worker.postNumber(2); // emitted after it went
    worker.waitIdle();
    deliverPosted();
    EXPECT_EQ(*delivered, 0);
}

TEST(Worker, RunAppliesEachResultOnTheReceiversThreadInOrder) {
    QObject receiver;
    platqt::Worker worker(&receiver);
    Received received;
    // Takes received by reference; run() copies only the callable, so all copies add to the same
    // list.
    const auto apply = [&received](int n) {
        received.note();
        received.numbers.push_back(n);
    };
    std::atomic<bool> ranOnInterfaceThread = false;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(worker.run(
            [n, &ranOnInterfaceThread](std::stop_token) {
                // Or-ed with the earlier value, so that one job on the wrong thread is not hidden
                // by a later one on the right thread.
                ranOnInterfaceThread = ranOnInterfaceThread || QThread::currentThread() == qApp->thread();
                return n;
            },
            apply));
    }
    // The return type is spelled out because a lambda that only throws is deduced as void; run()
    // would then choose its void branch and call apply without the number it needs.
    ASSERT_TRUE(worker.run([](std::stop_token) -> int { throw std::runtime_error("no answer"); }, apply));
    // A job without a result takes the void branch, where apply has no argument. The 0 it adds
    // marks its place: 1, 2, 3 from the loop, nothing from the job that threw, then 0.
    ASSERT_TRUE(worker.run([](std::stop_token) {}, [&apply] { apply(0); }));
    worker.waitIdle();
    EXPECT_TRUE(received.numbers.empty()) << "results wait for the receiver's event loop";
    deliverPosted();
    EXPECT_EQ(received.numbers, (std::vector<int>{1, 2, 3, 0})) << "a job that threw applies nothing";
    EXPECT_TRUE(received.allOnInterfaceThread);
    EXPECT_FALSE(ranOnInterfaceThread);
}

TEST(Worker, RunAppliesOnTheThreadTheReceiverLivesIn) {
    QThread other;
    QObject receiver;
    // Queued calls follow the thread an object belongs to, not the one that created it, so results
    // must now arrive on the other thread.
    receiver.moveToThread(&other);
    other.start();
    std::promise<QThread*> applied;
    std::future<QThread*> appliedOn = applied.get_future();
    {
        platqt::Worker worker(&receiver);
        ASSERT_TRUE(worker.run([](std::stop_token) { return 1; },
                               [&applied](int) { applied.set_value(QThread::currentThread()); }));
        // Blocks until apply has run. No deliverPosted() is needed, because the other thread's own
        // event loop delivers the call.
        EXPECT_EQ(appliedOn.get(), &other);
    }
    // The thread must have ended before its QThread is destroyed, and the receiver, declared after
    // it, is destroyed first.
    other.quit();
    other.wait();
}

TEST(Worker, RunDropsWhatIsLeftForAReceiverThatIsGone) {
    auto receiver = std::make_unique<QObject>();
    platqt::Worker worker(receiver.get());
    // Its use count also shows whether the worker or a queued call still holds a copy of apply.
    auto applied = std::make_shared<int>(0);
    const auto apply = [applied](int) { ++*applied; };

    ASSERT_TRUE(worker.run([](std::stop_token) { return 1; }, apply)); // on its way when the receiver goes
    worker.waitIdle();
    receiver.reset();
    ASSERT_TRUE(worker.run([](std::stop_token) { return 2; }, apply)); // done after it went
    worker.waitIdle();
    deliverPosted();
    EXPECT_EQ(*applied, 0);
    // The two holders left are applied itself and the capture in apply. The first job's copy went
    // with the call queued for the receiver, the second's when its result found no connection.
    EXPECT_EQ(applied.use_count(), 2) << "what was on its way is released with it";
}

TEST(Worker, AJobsErrorReachesTheInterfaceThreadAndTheNextJobRuns) {
    NumberWorker worker;
    QObject receiver;
    Received received;
    QObject::connect(&worker, &platqt::Worker::jobFailed, &receiver, [&received](const QString& what) {
        received.note();
        received.failures.push_back(what);
    });
    QObject::connect(&worker, &NumberWorker::numberReady, &receiver,
                     [&received](int n) { received.numbers.push_back(n); });
    ASSERT_TRUE(worker.post([](std::stop_token) { throw std::runtime_error("the drive went away"); }));
    // Not a std::exception, so it is caught by the catch-all handler and reported with an empty
    // text, the second entry expected below.
    ASSERT_TRUE(worker.post([](std::stop_token) { throw 42; }));
    worker.postNumber(7);
    worker.waitIdle();
    deliverPosted();
    EXPECT_EQ(received.failures, (std::vector<QString>{"the drive went away", ""}));
    EXPECT_TRUE(received.allOnInterfaceThread);
    EXPECT_EQ(received.numbers, std::vector<int>{7});
}

TEST(Worker, DestructionStopsTheRunningJobDropsTheQueuedOnesAndWaits) {
    std::atomic<bool> started = false;
    std::atomic<bool> sawStop = false;
    std::atomic<bool> ended = false;
    std::atomic<bool> queuedRan = false;
    {
        auto worker = std::make_unique<NumberWorker>();
        // Ends only when its token is set, so the worker stays busy until the destructor asks it
        // to stop.
        ASSERT_TRUE(worker->post([&](std::stop_token stop) {
            started = true;
            while (!stop.stop_requested()) {
                std::this_thread::yield();
            }
            sawStop = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the destructor waits for this
            ended = true;
        }));
        ASSERT_TRUE(worker->post([&](std::stop_token) { queuedRan = true; }));
        // The stop must meet a running job. One still in the queue would simply be dropped, and
        // sawStop would stay false.
        while (!started) {
            std::this_thread::yield();
        }
        EXPECT_TRUE(worker->busy());
        EXPECT_FALSE(worker->waitIdle(std::chrono::milliseconds(1)));
        // The destructor calls stop(), which sets the token and clears the queue before it joins
        // the thread. The flags below are therefore final when they are read.
        worker.reset();
    }
    EXPECT_TRUE(sawStop);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(queuedRan);
}

TEST(Worker, AStoppedWorkerTakesNoJob) {
    NumberWorker worker;
    // Nothing was posted yet, so no thread exists: the stop only marks the worker, and stop()
    // below has nothing to join.
    worker.requestStop();
    EXPECT_TRUE(worker.stopRequested());
    bool ran = false;
    EXPECT_FALSE(worker.post([&ran](std::stop_token) { ran = true; }));
    worker.stop();
    EXPECT_FALSE(ran);
    // Even a zero timeout gives true, since the idle condition is tested before any waiting.
    EXPECT_TRUE(worker.waitIdle(std::chrono::milliseconds(0)));
}

} // namespace

#include "worker_test.moc"
