// Waiting in a test for what another thread brings about: pred is checked every 2 ms until it holds. The
// limit only ends a broken run; no result hangs on how long the wait took.
#pragma once

#include <chrono>
#include <thread>

namespace testsupport {

template <class Pred>
bool eventually(Pred pred, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace testsupport
