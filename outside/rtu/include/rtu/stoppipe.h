// A pipe whose read end becomes readable once stop is asked for: the wake-up a server's poll waits on.
// request() only writes to the pipe, so a signal handler may call it.
#pragma once

namespace rtu {

class StopPipe {
public:
    StopPipe();
    StopPipe(const StopPipe&) = delete;
    StopPipe& operator=(const StopPipe&) = delete;
    ~StopPipe();

    void request() const noexcept;
    [[nodiscard]] int fd() const noexcept { return read_; }

private:
    int read_ = -1;
    int write_ = -1;
};

} // namespace rtu
