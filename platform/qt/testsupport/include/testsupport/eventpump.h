// Test helper: runs the event loop of the test's thread, so that posted results, queued calls and timers
// of the code under test come in as they would in the program.
#pragma once

#include <chrono>
#include <functional>
#include <QEventLoop>
#include <QTimer>

namespace testsupport {

// Runs the event loop for a while.
inline void pump(std::chrono::milliseconds time) {
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until done() holds, for ten seconds at the most however slow the machine; true
// when done() holds at the end.
inline bool pumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        pump(std::chrono::milliseconds(5));
    }
    return done();
}

} // namespace testsupport
