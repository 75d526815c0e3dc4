// For objects that belong to the thread that made them: a call from any other thread is a programming
// error, caught by an assertion in debug builds.
#pragma once

#include <cassert>
#include <thread>

namespace plat {

class ThreadAffinity {
public:
    void check() const noexcept {
        assert(std::this_thread::get_id() == owner_ && "called from a foreign thread");
    }

private:
    std::thread::id owner_ = std::this_thread::get_id();
};

} // namespace plat
